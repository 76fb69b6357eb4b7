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
