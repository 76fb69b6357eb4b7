#pragma once

#include "rpc/FXCommand.h"

// "cmdGetMyPrivileges": the logged-in user's privilege flags into the account's user record.
class FXGetMyPrivilegesCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;

    virtual XMLRPC_Message Request() const;
    virtual QString FailureKey() const { return QStringLiteral("CmdGetMyPrivilegesFailedMessage"); }
    virtual QString Place() const { return QStringLiteral("FXGetMyPrivilegesCmd.Execute"); }

private:
    void StoreFlags(const XMLRPC_Dictionary& reply);
};
