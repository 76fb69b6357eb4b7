#pragma once

#include "rpc/FXCommand.h"

// "cmdGetDialingInfo": the server's dialing rules.
class FXGetDialingInfoCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
