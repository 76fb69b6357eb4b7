#pragma once

#include "rpc/FXProgressDisplay.h"

#include <memory>

class FXAccount;

// Logs one account out with progress on its window. A command failure is not shown: the
// account is offline by then all the same.
class FXLogoutThread {
public:
    FXLogoutThread(std::shared_ptr<FXAccount> account, FXProgressMonitor* progressMonitor);
    virtual ~FXLogoutThread() = default;

    virtual void Run();

private:
    std::shared_ptr<FXAccount> mAccount;
    FXProgressDisplay mProgress;
};
