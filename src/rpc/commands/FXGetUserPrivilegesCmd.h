#pragma once

#include "FXGetMyPrivilegesCmd.h"

// "cmdGetUserPrivileges": the privilege flags of the user the account names, asked for before
// any login (the new-account window), into the same user record.
class FXGetUserPrivilegesCmd : public FXGetMyPrivilegesCmd {
public:
    using FXGetMyPrivilegesCmd::FXGetMyPrivilegesCmd;

protected:
    XMLRPC_Message Request() const override;
    QString FailureKey() const override { return QStringLiteral("CmdGetUserPrivilegesFailedMessage"); }
    QString Place() const override { return QStringLiteral("FXGetUserPrivilegesCmd.Execute"); }
};
