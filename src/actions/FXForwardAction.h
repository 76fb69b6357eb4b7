#pragma once

#include "FXAction.h"

class FXSessionContext;

// Opens a composer with a new outgoing fax for each fax selected in the main window or shown in
// a viewer: received, queued or sent, the pages taken over, the recipients left to the user.
class FXForwardAction : public FXAction {
public:
    // A fax of no server queue goes out through the session's first account.
    FXForwardAction(FXWindow* window, const FXSessionContext& session)
        : FXAction(window), mSession(session) {}

protected:
    void Event_Perform() override;
    // The main window: a received, queued or sent fax folder or a user folder with items
    // selected, none of them a confidential fax of the outgoing queue; a viewer: its fax.
    bool Event_ShouldEnable() override;

private:
    const FXSessionContext& mSession;
};
