/*
 * Gives FXOutgoingItemCmd the server method's name, the failure message's key and the class name,
 * and overrides the step that changes the fax; the constructors are inherited.
 */
#pragma once

#include "FXOutgoingItemCmd.h"

// "cmdSuspendQueueItem": holds an outgoing item; its State becomes 2.
class FXSuspendQueueItemCmd : public FXOutgoingItemCmd {
public:
    using FXOutgoingItemCmd::FXOutgoingItemCmd;

protected:
    QString MethodName() const override { return QStringLiteral("cmdSuspendQueueItem"); }
    QString FailureKey() const override { return QStringLiteral("CmdSuspendQueueItemFailedMessage"); }
    QString ClassName() const override { return QStringLiteral("FXSuspendQueueItemCmd"); }
    void WriteBack(FXOutgoingFax& fax) override;
};
