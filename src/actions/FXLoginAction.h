#pragma once

#include "FXAction.h"

// Logs the account selected in the main window in: asks for its password when none is
// remembered, then runs the login sequence on a worker of the window.
class FXLoginAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    // An offline account selected in the main window; a login under way does not disable it,
    // choosing it then does nothing.
    bool Event_ShouldEnable() override;
};
