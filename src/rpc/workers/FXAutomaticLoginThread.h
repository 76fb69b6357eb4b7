#pragma once

class FXProgressMonitor;
class FXSessionContext;

// At the start-up, within the first of the client's windows that shows: logs in, one after
// another, every offline account of the application that is marked to log in automatically,
// asking for passwords that are not remembered. A failed login is reported and the next account
// is still tried; only the user's cancel of a password dialog ends the run.
class FXAutomaticLoginThread {
public:
    // window: parent of the dialogs and progress display of the logins; the accounts are the
    // session's.
    FXAutomaticLoginThread(FXProgressMonitor* window, const FXSessionContext& session)
        : mWindow(window), mSession(session) {}
    virtual ~FXAutomaticLoginThread() = default;

    virtual void Run();

private:
    FXProgressMonitor* mWindow;
    const FXSessionContext& mSession;
};
