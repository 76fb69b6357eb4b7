#include "WorkerThread.h"

#include "RunLockHolder.h"
#include "RunLockReleaser.h"

namespace platform {

WorkerThread::~WorkerThread() {
    WaitForEnd();
}

void WorkerThread::WaitForEnd() {
    if (!isRunning())
        return;
    RunLockReleaser released;
    wait();
}

void WorkerThread::run() {
    RunLockHolder held;
    try {
        Work();
    } catch (...) {
        mFailure = std::current_exception();
    }
}

} // namespace platform
