#include "FXGetQueueUpdatesCmd.h"

#include "model/FXAccount.h"
#include "rpc/FXQueueRowWriter.h"

QString FXGetQueueUpdatesCmd::MethodName(bool allUsers) const {
    return allUsers ? QStringLiteral("cmdGetAllQueueUpdates") : QStringLiteral("cmdGetMyQueueUpdates");
}

void FXGetQueueUpdatesCmd::IncomingFax(const FXIncomingRow& row) {
    FXQueueRowWriter::UpdateIncoming(*Account().IncomingQueue(), row);
}

void FXGetQueueUpdatesCmd::OutgoingFax(const FXOutgoingRow& row) {
    FXQueueRowWriter::UpdateOutgoing(*Account().OutgoingQueue(), row);
}
