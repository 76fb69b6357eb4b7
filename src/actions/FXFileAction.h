#pragma once

#include "FXAction.h"

// Files the faxes selected in an incoming queue of the main window into a user folder the user
// picks, or into a first one the user names when there is none yet. The server's items stay.
class FXFileAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
    // Shown only in the main window, with an incoming queue or a user folder selected.
    bool Event_ShouldHide() override;
};
