#pragma once

#include "FXOutgoingItemCmd.h"

// "cmdResendQueueItem": the server sends the item again; the next queue update shows it.
class FXResendFaxCmd : public FXOutgoingItemCmd {
public:
    using FXOutgoingItemCmd::FXOutgoingItemCmd;

protected:
    QString MethodName() const override { return QStringLiteral("cmdResendQueueItem"); }
    QString FailureKey() const override { return QStringLiteral("CmdResendQueueItemFailedMessage"); }
    QString ClassName() const override { return QStringLiteral("FXResendFaxCmd"); }
};
