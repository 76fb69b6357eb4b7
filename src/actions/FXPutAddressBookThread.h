#pragma once

#include <memory>

class FXAccount;
class FXProgressMonitor;
class FXSessionContext;

// One publication of the address book file to the account's server, on a worker: progress on
// the monitor, then "Publish completed successfully!" once the server took the whole file. A
// server or transfer failure ends it with the progress cleared and a log line; any other
// failure, a missing or unreadable file among them, is raised.
class FXPutAddressBookThread {
public:
    // The file goes to the server in the session.
    FXPutAddressBookThread(std::shared_ptr<FXAccount> account, FXProgressMonitor* monitor,
                           const FXSessionContext& session);

    void Run();

private:
    void StopProgress();

    std::shared_ptr<FXAccount> mAccount;
    FXProgressMonitor* mMonitor;
    const FXSessionContext& mSession;
};
