#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class FXAccount;
class FXSessionContext;
class FXWindow;
class QTimer;

// The main window's queue refreshes: the timed pass over the accounts whose poll is due, the
// refresh command's pass over all of them, and the load of an account's queues when it is
// chosen. The server steps run on workers of the window, with its progress shown meanwhile;
// one pass at a time, whichever starts it. The window ends its work before the refresher goes.
class FXQueueRefresher {
public:
    // The passes go over the accounts of the session.
    FXQueueRefresher(FXWindow& window, QTimer& timer, const FXSessionContext& session);
    FXQueueRefresher(const FXQueueRefresher&) = delete;
    FXQueueRefresher& operator=(const FXQueueRefresher&) = delete;

    // The timer fired: a timed pass on a worker of the window, unless a pass runs.
    void StartTimedPass();
    // On a worker (the refresh command's): a pass over every online account.
    void RefreshAll();
    // Loads the account's queues again, on a worker of the window.
    void Populate(const std::shared_ptr<FXAccount>& account);
    bool PassRunning() const { return mPassRunning; }

private:
    // Holds the pass's flag for the pass's length and gives it back however the pass ends,
    // cancelled too; only a pass that was not cancelled arms the timer for the next one.
    class PassScope {
    public:
        explicit PassScope(FXQueueRefresher& refresher) : mRefresher(refresher) {}
        ~PassScope();
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        FXQueueRefresher& mRefresher;
    };

    // One pass over the online accounts: those whose poll is due, or all when forced. An
    // account's failure is logged and shown in the status line and the pass goes on; a forced
    // pass also alerts it. The next timed pass comes a period after the end of this one.
    void Pass(bool force);
    void RefreshAccount(const std::shared_ptr<FXAccount>& account);
    // Runs a server step of an account with the progress shown meanwhile.
    void WithQueueProgress(const FXAccount& account, const std::function<void()>& step);

    FXWindow& mWindow;
    QTimer& mTimer;
    const FXSessionContext& mSession;
    std::atomic<bool> mPassRunning = false;
};
