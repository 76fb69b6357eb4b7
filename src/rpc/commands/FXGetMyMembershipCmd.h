#pragma once

#include "rpc/FXCommand.h"

// "cmdGetMyMembership": the groups of the logged-in user.
class FXGetMyMembershipCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
