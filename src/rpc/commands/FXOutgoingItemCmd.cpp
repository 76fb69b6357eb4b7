#include "FXOutgoingItemCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXQueueItem.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

FXOutgoingItemCmd::FXOutgoingItemCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXOutgoingFax> fax)
    : FXCommand(std::move(account)), mFax(std::move(fax)) {}

void FXOutgoingItemCmd::Execute() {
    try {
        if (!mFax)
            throw NilObjectException(QStringLiteral("No fax to act on"));
        std::vector<XMLRPC_Dictionary::Member> members{
            {QStringLiteral("QID"), std::make_shared<XMLRPC_Integer>(FXQueueItem::QID(*mFax))}};
        for (auto& member : MoreMembers())
            members.push_back(std::move(member));
        SendRequest(SessionMessage(MethodName(), members), FailureKey());
        WriteBack(*mFax);
    } catch (...) {
        ExceptionExtensions::CascadeAs(ClassName() + QStringLiteral(".Execute"));
    }
}
