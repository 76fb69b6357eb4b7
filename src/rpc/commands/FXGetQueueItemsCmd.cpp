#include "FXGetQueueItemsCmd.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "platform/RunLockReleaser.h"

namespace {
void RemoveUnlisted(FXFaxQueue& queue, const QSet<FXFaxID>& listed) {
    queue.RemoveFromLast([&listed](const FXFax& fax) { return !listed.contains(fax.ID()); });
}
} // namespace

QString FXGetQueueItemsCmd::MethodName(bool allUsers) const {
    return allUsers ? QStringLiteral("cmdGetAllQueueItems") : QStringLiteral("cmdGetMyQueueItems");
}

void FXGetQueueItemsCmd::IncomingFax(FXIncomingRow row) {
    mIncomingIDsRetrieved.insert(row.id);
    Writer().ApplyIncoming(*Account().IncomingQueue(), std::move(row));
}

bool FXGetQueueItemsCmd::MakesIncomingItems() {
    return Account().IncomingQueue()->Count() == 0;
}

void FXGetQueueItemsCmd::IncomingFaxes(QList<std::shared_ptr<FXFax>> made) {
    {
        // The IDs are this command's own and the faxes no one else's yet: a long list's take
        // the run lock from no one.
        const platform::RunLockReleaser released;
        mIncomingIDsRetrieved.reserve(mIncomingIDsRetrieved.size() + made.size());
        for (const std::shared_ptr<FXFax>& fax : made)
            mIncomingIDsRetrieved.insert(fax->ID());
    }
    Writer().ApplyIncoming(*Account().IncomingQueue(), std::move(made));
}

void FXGetQueueItemsCmd::OutgoingFax(FXOutgoingRow row) {
    mOutgoingIDsRetrieved.insert(row.id);
    Writer().ApplyOutgoing(*Account().OutgoingQueue(), std::move(row));
}

void FXGetQueueItemsCmd::RowsDone() {
    // A list the reply left out says nothing of its queue; emptying it would lose the faxes.
    if (IncomingListed())
        RemoveUnlisted(*Account().IncomingQueue(), mIncomingIDsRetrieved);
    else
        AppServices::Log(
            QStringLiteral("The server named no incoming list; the incoming queue stays as it was"));
    if (OutgoingListed())
        RemoveUnlisted(*Account().OutgoingQueue(), mOutgoingIDsRetrieved);
    else
        AppServices::Log(
            QStringLiteral("The server named no outgoing list; the outgoing queue stays as it was"));
}
