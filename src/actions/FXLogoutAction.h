#pragma once

#include "FXAction.h"

// Logs the account selected in the main window out, on a worker of the window.
class FXLogoutAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    // An online account selected in the main window.
    bool Event_ShouldEnable() override;
};
