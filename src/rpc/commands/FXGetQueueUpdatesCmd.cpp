#include "FXGetQueueUpdatesCmd.h"

#include "model/FXAccount.h"

QString FXGetQueueUpdatesCmd::MethodName(bool allUsers) const {
    return allUsers ? QStringLiteral("cmdGetAllQueueUpdates") : QStringLiteral("cmdGetMyQueueUpdates");
}

void FXGetQueueUpdatesCmd::IncomingFax(const FXIncomingRow& row) {
    Writer().UpdateIncoming(*Account().IncomingQueue(), row);
}

void FXGetQueueUpdatesCmd::OutgoingFax(const FXOutgoingRow& row) {
    Writer().UpdateOutgoing(*Account().OutgoingQueue(), row);
}
