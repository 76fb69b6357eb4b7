#pragma once

#include "FXAction.h"

#include <memory>

class FXSessionContext;

// Logs the account selected in the main window in: asks for its password when none is
// remembered, then runs the login sequence on a worker of the window.
class FXLoginAction : public FXAction {
public:
    // The account logs in within the session.
    FXLoginAction(FXWindow* window, const FXSessionContext& session) : FXAction(window), mSession(session) {}

protected:
    void Event_Perform() override;
    // An offline account selected in the main window; a login under way does not disable it,
    // choosing it then does nothing.
    bool Event_ShouldEnable() override;

private:
    // The login on a worker, unless the account began one or went online meanwhile.
    void LogIn(const std::shared_ptr<FXAccount>& account);

    const FXSessionContext& mSession;
};
