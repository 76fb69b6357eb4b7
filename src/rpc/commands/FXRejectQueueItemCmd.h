#pragma once

#include "FXOutgoingItemCmd.h"

// "cmdRejectQueueItem": rejects an outgoing item with a reason; its Status becomes "Rejected"
// and its status message the reason.
class FXRejectQueueItemCmd : public FXOutgoingItemCmd {
public:
    FXRejectQueueItemCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXOutgoingFax> fax,
                         QString reason);

protected:
    QString MethodName() const override { return QStringLiteral("cmdRejectQueueItem"); }
    QString FailureKey() const override { return QStringLiteral("CmdRejectQueueItemFailedMessage"); }
    QString ClassName() const override { return QStringLiteral("FXRejectQueueItemCmd"); }
    std::vector<XMLRPC_Dictionary::Member> MoreMembers() const override;
    void WriteBack(FXOutgoingFax& fax) override;

private:
    QString mReason;
};
