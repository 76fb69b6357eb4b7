#pragma once

#include "FXAction.h"

class FXSessionContext;

// Publishes the application's address book, as last saved, to the server of the account
// selected in the main window, for an online account whose user may use the web client. The
// upload runs on a worker with the window as its progress display.
class FXPutAddressBookAction : public FXAction {
public:
    // The file goes to the server in the session.
    FXPutAddressBookAction(FXWindow* window, const FXSessionContext& session)
        : FXAction(window), mSession(session) {}

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;

private:
    const FXSessionContext& mSession;
};
