#pragma once

#include "rpc/FXCommand.h"

// "cmdSetMySettings": the user record's changeable settings to the server.
class FXSetMySettingsCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
