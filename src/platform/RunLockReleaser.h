#pragma once

#include "RunLock.h"

namespace platform {

// Hands the run lock over whole for one blocking wait (a transfer, a sleep, a join) and takes
// the same depth back when the scope ends, also when the wait throws.
class RunLockReleaser {
public:
    RunLockReleaser() : mDepth(RunLock::Instance().ReleaseAll()) {}
    ~RunLockReleaser() { RunLock::Instance().Restore(mDepth); }
    RunLockReleaser(const RunLockReleaser&) = delete;
    RunLockReleaser& operator=(const RunLockReleaser&) = delete;

private:
    int mDepth;
};

} // namespace platform
