/*
 * Differs from its base FXOutgoingItemCmd just in the server method's name, the failure message's
 * key, the class name and the State that WriteBack leaves in the fax.
 */
#pragma once

#include "FXOutgoingItemCmd.h"

// "cmdUnsuspendQueueItem": releases a held outgoing item; its State becomes 0.
class FXUnsuspendQueueItemCmd : public FXOutgoingItemCmd {
public:
    using FXOutgoingItemCmd::FXOutgoingItemCmd;

protected:
    QString MethodName() const override { return QStringLiteral("cmdUnsuspendQueueItem"); }
    QString FailureKey() const override { return QStringLiteral("CmdUnsuspendQueueItemFailedMessage"); }
    QString ClassName() const override { return QStringLiteral("FXUnsuspendQueueItemCmd"); }
    void WriteBack(FXOutgoingFax& fax) override;
};
