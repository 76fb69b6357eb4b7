#pragma once

#include "model/fax/FXFaxID.h"
#include "rpc/FXQueueCommand.h"

#include <QSet>

// "cmdGetAllQueueItems" or "cmdGetMyQueueItems": both queues loaded in full; items that the
// lists no longer name are removed, the last first.
class FXGetQueueItemsCmd : public FXQueueCommand {
public:
    using FXQueueCommand::FXQueueCommand;

protected:
    QString MethodName(bool allUsers) const override;
    QString FailureKey() const override { return QStringLiteral("CmdGetQueueItemsFailedMessage"); }
    QString ClassName() const override { return QStringLiteral("FXGetQueueItemsCmd"); }
    void IncomingFax(FXIncomingRow row) override;
    bool MakesIncomingItems() override;
    void IncomingFaxes(QList<std::shared_ptr<FXFax>> made) override;
    void OutgoingFax(FXOutgoingRow row) override;
    void RowsDone() override;

private:
    QSet<FXFaxID> mIncomingIDsRetrieved;
    QSet<FXFaxID> mOutgoingIDsRetrieved;
};
