#include "WorkerThread.h"

#include "RunLockHolder.h"
#include "RunLockReleaser.h"
#include "UiThread.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace platform {

namespace {
// The workers whose work or end handler has not ended; each leaves the set before its thread
// ends, and the object waits for its thread, so an entry never outlives its object.
std::mutex gRunningMutex;
std::unordered_set<WorkerThread*> gRunning;
// Their number, read where gRunningMutex must not be taken: under the UI thread's own lock.
std::atomic<int> gRunningCount{0};
std::atomic<int> gUnjoinedCount{0};
std::atomic<int> gDetachedCount{0};
} // namespace

WorkerThread::WorkerThread(std::function<void()> work) : mWork(std::move(work)) {}

WorkerThread::~WorkerThread() {
    if (IsRunning())
        Cancel();
    WaitForEnd();
}

void WorkerThread::Cancel() {
    mToken.Cancel();
    UiThread::WakeWaiters();
}

void WorkerThread::CancelAll() {
    std::lock_guard guard(gRunningMutex);
    for (WorkerThread* worker : gRunning)
        worker->Cancel();
}

int WorkerThread::Unjoined() {
    return gUnjoinedCount.load();
}

void WorkerThread::Detach(std::unique_ptr<WorkerThread> worker) {
    if (!worker || !worker->Started())
        return;
    {
        std::lock_guard guard(worker->mEndMutex);
        if (!worker->IsFinished()) {
            worker->mDetached = true;
            worker->mEnded = nullptr;
            worker->mThread.detach();
            ++gDetachedCount;
            // The thread deletes it at its end.
            static_cast<void>(worker.release());
            return;
        }
    }
    // Ended meanwhile: the destructor joins it.
}

int WorkerThread::Detached() {
    return gDetachedCount.load();
}

bool WorkerThread::EndAll(std::chrono::milliseconds limit) {
    CancelAll();
    const auto none = [] {
        return gRunningCount.load() == 0;
    };
    // Serves no worker's calls: a cancelled worker gets to its end without them.
    return UiThread::ServeUntil(std::thread::id(), none, std::chrono::steady_clock::now() + limit);
}

void WorkerThread::Start() {
    {
        std::lock_guard guard(gRunningMutex);
        gRunning.insert(this);
        ++gRunningCount;
    }
    // At quit only the UI thread's wait for a worker still serves its calls.
    const bool served = UiThread::LoopEnded();
    ++gUnjoinedCount;
    mThread = std::thread(&WorkerThread::Run, this, served);
}

void WorkerThread::WaitForEnd() {
    Join(std::chrono::steady_clock::time_point::max());
}

bool WorkerThread::WaitForEnd(std::chrono::milliseconds limit) {
    return Join(std::chrono::steady_clock::now() + limit);
}

bool WorkerThread::Join(std::chrono::steady_clock::time_point deadline) {
    if (!mThread.joinable())
        return true;
    if (UiThread::IsCurrent()) {
        if (!UiThread::ServeUntil(
                mThread.get_id(), [this] { return IsFinished(); }, deadline))
            return false;
    } else {
        RunLockReleaser released;
        std::unique_lock guard(mEndMutex);
        const auto ended = [this] {
            return IsFinished();
        };
        if (deadline == std::chrono::steady_clock::time_point::max())
            mEnd.wait(guard, ended);
        else if (!mEnd.wait_until(guard, deadline, ended))
            return false;
    }
    RunLockReleaser released;
    mThread.join();
    --gUnjoinedCount;
    return true;
}

void WorkerThread::Run(bool served) {
    if (served)
        UiThread::MarkCurrentThreadServed();
    {
        CancelToken::Scope scope(mToken);
        RunLockHolder held;
        try {
            mWork();
        } catch (...) {
            mFailure = std::current_exception();
        }
    }
    bool detached = false;
    {
        std::lock_guard guard(mEndMutex);
        mFinished = true;
        detached = mDetached;
        mEnd.notify_all();
    }
    if (detached) {
        // Nobody owns the work any more; what it captured is the model's.
        RunLockHolder held;
        mWork = nullptr;
    } else if (mEnded) {
        mEnded();
    }
    // Only now does the end-of-program wait let the worker go: its end handler reaches objects
    // (the application's event queue among them) that go once that wait returns.
    {
        std::lock_guard guard(gRunningMutex);
        gRunning.erase(this);
        if (detached) {
            delete this;
            --gUnjoinedCount;
        }
        --gRunningCount;
    }
    UiThread::WakeWaiters();
    // Last, so that whoever waits for the detached work's end sees it only once this thread
    // touches nothing of the program any more.
    if (detached)
        --gDetachedCount;
}

} // namespace platform
