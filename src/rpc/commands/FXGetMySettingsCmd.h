#pragma once

#include "rpc/FXCommand.h"

// "cmdGetMySettings": the logged-in user's settings into the account's user record.
class FXGetMySettingsCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
