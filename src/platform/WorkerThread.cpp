#include "WorkerThread.h"

#include "RunLockHolder.h"
#include "RunLockReleaser.h"

namespace platform {

WorkerThread::~WorkerThread() {
    WaitForEnd();
}

void WorkerThread::Start() {
    mFinished = false;
    mThread = std::thread(&WorkerThread::Run, this);
}

void WorkerThread::WaitForEnd() {
    if (!mThread.joinable())
        return;
    RunLockReleaser released;
    mThread.join();
}

void WorkerThread::Run() {
    {
        RunLockHolder held;
        try {
            Work();
        } catch (...) {
            mFailure = std::current_exception();
        }
    }
    mFinished = true;
}

} // namespace platform
