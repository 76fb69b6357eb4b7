#pragma once

#include "rpc/FXCommand.h"

// "cmdGetBillingFieldsInfo": the title and the three billing fields, updated in place.
class FXGetBillingFieldsInfoCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
