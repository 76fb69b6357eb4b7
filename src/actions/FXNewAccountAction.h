#pragma once

#include "FXAction.h"

// The application's new-account command: it opens the server lookup window, which leads to
// the new-account window.
class FXNewAccountAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }
};
