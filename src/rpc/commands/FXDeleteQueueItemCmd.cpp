#include "FXDeleteQueueItemCmd.h"

#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/fax/FXFax.h"
#include "rpc/FXQueueItem.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

FXDeleteQueueItemCmd::FXDeleteQueueItemCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXFax> fax)
    : FXCommand(std::move(account)), mFax(std::move(fax)) {}

void FXDeleteQueueItemCmd::Execute() {
    try {
        if (!mFax)
            throw NilObjectException(QStringLiteral("No fax to delete"));
        const int queue = FXQueueItem::QueueCodeOfParent(*mFax);
        // Queue 0 would have the server guess which item the number names.
        if (queue == 0)
            throw PreconditionException(QStringLiteral("The fax is in no server queue"));
        SendRequest(SessionMessage(
                        QStringLiteral("cmdDeleteQueueItem"),
                        {{QStringLiteral("Queue"), std::make_shared<XMLRPC_Integer>(queue)},
                         {QStringLiteral("QID"), std::make_shared<XMLRPC_Integer>(FXQueueItem::QID(*mFax))}}),
                    QStringLiteral("CmdDeleteQueueItemFailedMessage"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
