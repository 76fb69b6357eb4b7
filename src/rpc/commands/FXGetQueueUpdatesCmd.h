#pragma once

#include "rpc/FXQueueCommand.h"

// "cmdGetAllQueueUpdates" or "cmdGetMyQueueUpdates": the rows changed since the last request;
// a row of State -1 removes its item, items that no row names stay as they are. The removed
// items leave after the lists' rows, in one walk of each queue.
class FXGetQueueUpdatesCmd : public FXQueueCommand {
public:
    using FXQueueCommand::FXQueueCommand;

protected:
    QString MethodName(bool allUsers) const override;
    QString FailureKey() const override { return QStringLiteral("CmdGetQueueUpdatesFailedMessage"); }
    QString ClassName() const override { return QStringLiteral("FXGetQueueUpdatesCmd"); }
    void IncomingFax(FXIncomingRow row) override;
    void OutgoingFax(FXOutgoingRow row) override;
    std::function<bool(const FXIncomingCells&)> IncomingUnchanged() override;
    std::function<bool(const FXOutgoingCells&)> OutgoingUnchanged() override;
    void RowsDone() override;
};
