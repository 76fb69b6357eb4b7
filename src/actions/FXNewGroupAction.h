#pragma once

#include "FXAction.h"

class FXContact;

// The application's new-group command: a group of the contacts selected in the front window,
// named in the new-group dialog and added to the local address book, which is saved at once.
// A selection holding a contact the book cannot keep as a member makes no group: it is refused
// before the name is asked.
class FXNewGroupAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    // A selection of contacts only, in the main window's address book or in a composer.
    bool Event_ShouldEnable() override;
    // Shown on the main window's address book only.
    bool Event_ShouldHide() override;

private:
};
