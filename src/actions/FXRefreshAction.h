#pragma once

#include "FXAction.h"

// Asks the server at once for the queue changes of every online account, instead of waiting
// for the main window's refresh timer.
class FXRefreshAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
    // Hidden outside the main window and while an address book is selected there.
    bool Event_ShouldHide() override;
};
