#pragma once

#include "RunLock.h"

namespace platform {

// Holds the run lock for one scope (a worker's whole run, a test's access to the model).
class RunLockHolder {
public:
    RunLockHolder() { RunLock::Instance().Acquire(); }
    ~RunLockHolder() { RunLock::Instance().Release(); }
    RunLockHolder(const RunLockHolder&) = delete;
    RunLockHolder& operator=(const RunLockHolder&) = delete;
};

} // namespace platform
