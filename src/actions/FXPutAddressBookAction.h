#pragma once

#include "FXAction.h"

// Publishes the application's address book, as last saved, to the server of the account
// selected in the main window, for an online account whose user may use the web client. The
// upload runs on a worker with the window as its progress display.
class FXPutAddressBookAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
};
