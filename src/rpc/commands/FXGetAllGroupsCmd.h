#pragma once

#include "rpc/FXCommand.h"

#include <QList>

class FXUserGroup;

// "cmdGroupList": all user groups of the server.
class FXGetAllGroupsCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

    // The groups of a reply's optional "Groups" list (none when absent), as new records.
    static QList<std::shared_ptr<FXUserGroup>> ParseGroups(const XMLRPC_Dictionary& reply);

protected:
    void Execute() override;
};
