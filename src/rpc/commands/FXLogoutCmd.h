#pragma once

#include "rpc/FXCommand.h"

// "cmdLogout": ends the session; the account is offline afterwards, also when the server could
// not be told.
class FXLogoutCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
