#pragma once

#include "FXAction.h"

// Opens a composer with a new outgoing fax for each fax selected in the main window or shown in
// a viewer: received, queued or sent, the pages taken over, the recipients left to the user.
class FXForwardAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    // The main window: a received, queued or sent fax folder or a user folder with items
    // selected, none of them a confidential fax of the outgoing queue; a viewer: its fax.
    bool Event_ShouldEnable() override;
};
