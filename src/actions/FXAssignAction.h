#pragma once

#include "FXAction.h"

// Hands incoming queue faxes, selected in the main window or shown in a viewer, to users of
// their server: one sheet per fax, then the assignments in order on a worker. Cancel in a sheet
// offers no further fax; those answered before it are still assigned.
class FXAssignAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
    // Shown only in the main window, with an incoming queue selected.
    bool Event_ShouldHide() override;
};
