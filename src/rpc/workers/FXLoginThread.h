#pragma once

#include "rpc/FXProgressDisplay.h"

#include <memory>

class FXAccount;
class FXProgressMonitor;
class FXSessionContext;

// Takes one account from offline to online: session, version check, login, the user's
// settings, privileges and groups, the server's users, groups, address book, cover pages,
// billing fields, dialing rules and fax lines, the queues, and last the offer to send this
// account's pending faxes. Run does the whole work on the calling thread; the window is reached
// on the UI thread.
class FXLoginThread {
public:
    // The account logs in within the session, which must outlive the thread.
    FXLoginThread(std::shared_ptr<FXAccount> account, FXProgressMonitor* progressMonitor,
                  bool performPendingFaxCheck, const FXSessionContext& session);
    virtual ~FXLoginThread() = default;

    // Raises the failure it meets, a cancel too. Connecting is cleared and the progress display
    // reset at every end.
    virtual void Run();

private:
    // False when this final release refuses a server older than itself.
    bool ValidateSession();
    void CheckForPendingFaxes();
    void RunSteps();
    void CloseSession();

    std::shared_ptr<FXAccount> mAccount;
    FXProgressDisplay mProgress;
    bool mPerformPendingFaxCheck;
    const FXSessionContext& mSession;
};
