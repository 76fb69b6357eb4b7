#pragma once

#include "rpc/FXCommand.h"

// "cmdGetRegisteredUsersList": the names of the server's registered users, in reply order.
class FXGetRegisteredUsersListCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
