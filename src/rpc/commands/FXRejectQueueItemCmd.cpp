#include "FXRejectQueueItemCmd.h"

#include "model/fax/FXOutgoingFax.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"

FXRejectQueueItemCmd::FXRejectQueueItemCmd(std::shared_ptr<FXAccount> account,
                                           std::shared_ptr<FXOutgoingFax> fax, QString reason)
    : FXOutgoingItemCmd(std::move(account), std::move(fax)), mReason(std::move(reason)) {}

std::vector<XMLRPC_Dictionary::Member> FXRejectQueueItemCmd::MoreMembers() const {
    return {{QStringLiteral("Reason"), std::make_shared<XMLRPC_Binary>(mReason.toUtf8())}};
}

void FXRejectQueueItemCmd::WriteBack(FXOutgoingFax& fax) {
    fax.SetStatus(QStringLiteral("Rejected"));
    fax.SetStatusMessage(mReason);
}
