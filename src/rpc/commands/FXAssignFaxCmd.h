#pragma once

#include "rpc/FXCommand.h"

class FXIncomingFax;

// "cmdAssignFax": hands an incoming item to a user or group with the sender, sender number and
// subject the user entered ("<Unknown>" on the wire for an empty text). After success the item
// has that one recipient (none for an empty one), the sender number and the subject.
class FXAssignFaxCmd : public FXCommand {
public:
    FXAssignFaxCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXIncomingFax> fax, QString sender,
                   QString senderNumber, QString recipient, QString subject);

protected:
    void Execute() override;

private:
    std::shared_ptr<FXIncomingFax> mIncomingFax;
    QString mSender;
    QString mSenderNumber;
    QString mRecipient;
    QString mSubject;
};
