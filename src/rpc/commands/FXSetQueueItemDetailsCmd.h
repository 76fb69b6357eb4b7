#pragma once

#include "rpc/FXCommand.h"

#include <QDateTime>

class FXContact;
class FXOutgoingFax;

// "cmdSetQueueItemDetails": an outgoing item's subject, sender, recipient (name, company,
// number, address) and date changed on the server, then in the fax. A recipient contact
// without "Address1" keeps the item's current address rather than erasing it.
class FXSetQueueItemDetailsCmd : public FXCommand {
public:
    FXSetQueueItemDetailsCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXOutgoingFax> fax,
                             QString subject, QString sender, std::shared_ptr<FXContact> recipient,
                             QDateTime dateTime);

protected:
    void Execute() override;

private:
    std::shared_ptr<FXOutgoingFax> mFax;
    QString mSubject;
    QString mSender;
    std::shared_ptr<FXContact> mRecipient;
    QDateTime mDateTime;
};
