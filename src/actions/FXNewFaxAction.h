#pragma once

#include "FXAction.h"

// Opens a new composer. From the main window with the address book shown, the contacts and
// groups selected there become the fax's first recipients.
class FXNewFaxAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }
};
