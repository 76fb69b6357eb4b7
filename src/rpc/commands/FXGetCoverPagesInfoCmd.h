#pragma once

#include "rpc/FXCommand.h"

// "cmdGetCoverPagesInfo": the cover pages the server offers.
class FXGetCoverPagesInfoCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
