#pragma once

#include "FXAction.h"

#include <QPointer>

class FXServerLookupWindow;
class FXSessionContext;

// The application's new-account command: it opens the server lookup window, which leads to
// the new-account window. While they are open it brings every one of them, alerts too, to the
// front instead: another pair would add the same account twice.
class FXNewAccountAction : public FXAction {
public:
    // The account joins the accounts of the session.
    explicit FXNewAccountAction(const FXSessionContext& session) : mSession(session) {}

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }

private:
    const FXSessionContext& mSession;
    QPointer<FXServerLookupWindow> mOpen;
};
