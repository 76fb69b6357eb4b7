/*
 * Passes the changed rows of a reply to the writer, which updates the account's two queues. The
 * two predicates let a row be recognised as unchanged from its raw cells; other rows arrive
 * decoded in IncomingFax or OutgoingFax, and RowsDone completes the update once the rows are
 * through.
 */
#include "FXGetQueueUpdatesCmd.h"

#include "model/FXAccount.h"

QString FXGetQueueUpdatesCmd::MethodName(bool allUsers) const {
    return allUsers ? QStringLiteral("cmdGetAllQueueUpdates") : QStringLiteral("cmdGetMyQueueUpdates");
}

void FXGetQueueUpdatesCmd::IncomingFax(FXIncomingRow row) {
    Writer().UpdateIncoming(*Account().IncomingQueue(), std::move(row));
}

void FXGetQueueUpdatesCmd::OutgoingFax(FXOutgoingRow row) {
    Writer().UpdateOutgoing(*Account().OutgoingQueue(), std::move(row));
}

// A row that lists its item as it stands is compared with it, not decoded.
std::function<bool(const FXIncomingCells&)> FXGetQueueUpdatesCmd::IncomingUnchanged() {
    // The queue is fetched once and kept by the lambda instead of being looked up for each row.
    // The lambda also holds this, so it must not outlive the command.
    return [this, queue = Account().IncomingQueue()](const FXIncomingCells& cells) {
        return Writer().UpdateLeavesAsIs(*queue, cells);
    };
}

std::function<bool(const FXOutgoingCells&)> FXGetQueueUpdatesCmd::OutgoingUnchanged() {
    return [this, queue = Account().OutgoingQueue()](const FXOutgoingCells& cells) {
        return Writer().UpdateLeavesAsIs(*queue, cells);
    };
}

// Which lists the reply named needs no test here, since items without a row stay anyway.
void FXGetQueueUpdatesCmd::RowsDone() {
    Writer().FinishUpdate(*Account().IncomingQueue());
    Writer().FinishUpdate(*Account().OutgoingQueue());
}
