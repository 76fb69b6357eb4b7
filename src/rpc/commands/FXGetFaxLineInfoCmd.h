#pragma once

#include "rpc/FXCommand.h"

// "cmdGetFaxLineInfo": the server's fax lines, in the server's order.
class FXGetFaxLineInfoCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
