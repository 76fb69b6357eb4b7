#pragma once

#include "FXAction.h"

// Opens each fax selected in the main window's item list in a viewer of its own, or brings
// forward the viewer already open on it.
class FXViewAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    // Received and filed faxes always; sent and queued ones only when each is viewable; the
    // pending folder never (its faxes open in the composer).
    bool Event_ShouldEnable() override;
};
