#include "UiThread.h"

#include "CancelToken.h"
#include "DebugLog.h"
#include "PlatformExceptions.h"
#include "RunLock.h"
#include "RunLockReleaser.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

namespace platform {

namespace {

struct PendingCall {
    const std::function<void()>* fn;
    std::thread::id caller;
    CancelToken token;
    bool done = false;
    std::exception_ptr error;
    // A posted call: the queue owns it, nobody waits for it, and it runs while its context lives.
    bool posted = false;
    std::function<void()> own;
    QPointer<QObject> context;
};

std::exception_ptr Cancelled() {
    return std::make_exception_ptr(CancelledException(QStringLiteral("The work was cancelled")));
}

// Never destroyed: workers may still post to it while the application goes away.
UiThread* gInstance = nullptr;
// The application object whose loop serves the calls, and its thread; none while no UI thread
// is attached, when every call runs at once on its caller's thread.
QPointer<QCoreApplication> gApplication;
std::atomic<QThread*> gThread = nullptr;

std::mutex gMutex;
std::condition_variable gChanged;
std::deque<PendingCall*> gQueue;
bool gLoopEnded = false;
thread_local bool tServed = false;

// Runs one call on the UI thread and tells its caller; the caller's frame holds the call. The
// call of cancelled work never runs: its window may be closing or half destroyed.
void Serve(PendingCall* call) {
    if (call->posted) {
        // Not held back by a cancel: a worker's last update (a reset) is the one that matters.
        if (call->context) {
            try {
                call->own();
            } catch (...) {
                DebugLog::Write(QStringLiteral("A posted call failed on the UI thread"));
            }
        }
        delete call;
        return;
    }
    std::exception_ptr error;
    if (call->token.Cancelled()) {
        error = Cancelled();
    } else {
        try {
            (*call->fn)();
        } catch (...) {
            error = std::current_exception();
        }
    }
    std::lock_guard guard(gMutex);
    call->error = error;
    call->done = true;
    gChanged.notify_all();
}

} // namespace

void UiThread::Attach() {
    QCoreApplication* application = QCoreApplication::instance();
    if (gThread && gApplication == application)
        return;
    // A later application object on the same thread (as tests make one after another).
    Detach();
    if (!gInstance)
        gInstance = new UiThread;
    {
        std::lock_guard guard(gMutex);
        gLoopEnded = false;
    }
    gApplication = application;
    gThread = application->thread();
    RunLock::Instance().Acquire();
    // Every event for an object of the UI thread passes the application's filters first, so
    // that is where the lock is taken back after a wait.
    application->installEventFilter(gInstance);
    auto* dispatcher = QAbstractEventDispatcher::instance(gThread);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, gInstance, &UiThread::LoopBlocks,
            Qt::DirectConnection);
    connect(dispatcher, &QAbstractEventDispatcher::awake, gInstance, &UiThread::Resume, Qt::DirectConnection);
}

void UiThread::Detach() {
    if (!gThread)
        return;
    EndLoop();
    if (gApplication)
        gApplication->removeEventFilter(gInstance);
    if (auto* dispatcher = QAbstractEventDispatcher::instance(gThread))
        dispatcher->disconnect(gInstance);
    gInstance->mSuspendedDepth = 0;
    RunLock::Instance().ReleaseAll();
    gApplication = nullptr;
    gThread = nullptr;
}

bool UiThread::IsCurrent() {
    return gThread && QThread::currentThread() == gThread;
}

void UiThread::Resume() {
    if (!gInstance || !IsCurrent() || gInstance->mSuspendedDepth == 0)
        return;
    const int depth = gInstance->mSuspendedDepth;
    gInstance->mSuspendedDepth = 0;
    RunLock::Instance().Restore(depth);
}

void UiThread::LoopBlocks() {
    const int depth = RunLock::Instance().ReleaseAll();
    if (depth > 0)
        mSuspendedDepth = depth;
}

bool UiThread::eventFilter(QObject* watched, QEvent* event) {
    Resume();
    return QObject::eventFilter(watched, event);
}

void UiThread::Call(const std::function<void()>& fn) {
    if (!gThread || IsCurrent()) {
        fn();
        return;
    }
    PendingCall call{&fn, std::this_thread::get_id(), CancelToken::Current(), false, nullptr, false, {}, {}};
    call.token.ThrowIfCancelled();
    {
        std::lock_guard guard(gMutex);
        if (gLoopEnded && !tServed)
            throw CancelledException(QStringLiteral("The user interface has ended"));
        gQueue.push_back(&call);
        gChanged.notify_all();
    }
    if (!LoopEnded())
        QMetaObject::invokeMethod(gInstance, &UiThread::ServeQueued, Qt::QueuedConnection);
    {
        RunLockReleaser released;
        std::unique_lock guard(gMutex);
        gChanged.wait(guard, [&] { return call.done || call.token.Cancelled(); });
        // Cancelled before the UI thread took it: the call is withdrawn. One under way is
        // waited for.
        if (!call.done) {
            if (const auto queued = std::find(gQueue.begin(), gQueue.end(), &call); queued != gQueue.end()) {
                gQueue.erase(queued);
                call.error = Cancelled();
                call.done = true;
            }
            gChanged.wait(guard, [&] { return call.done; });
        }
    }
    if (call.error)
        std::rethrow_exception(call.error);
}

void UiThread::Post(QObject* context, std::function<void()> fn) {
    if (!gThread || IsCurrent()) {
        fn();
        return;
    }
    auto* call = new PendingCall{
        nullptr, std::this_thread::get_id(), CancelToken(), false, nullptr, true, std::move(fn), context};
    {
        std::lock_guard guard(gMutex);
        if (gLoopEnded && !tServed) {
            delete call;
            return;
        }
        gQueue.push_back(call);
        gChanged.notify_all();
    }
    if (!LoopEnded())
        QMetaObject::invokeMethod(gInstance, &UiThread::ServeQueued, Qt::QueuedConnection);
}

void UiThread::ServeQueued() {
    for (;;) {
        PendingCall* call = nullptr;
        {
            std::lock_guard guard(gMutex);
            if (gQueue.empty())
                return;
            call = gQueue.front();
            gQueue.pop_front();
        }
        Serve(call);
    }
}

void UiThread::EndLoop() {
    std::lock_guard guard(gMutex);
    gLoopEnded = true;
    // The loop will not come back for calls still queued by threads nobody waits for.
    for (auto it = gQueue.begin(); it != gQueue.end();) {
        if ((*it)->posted) {
            delete *it;
        } else {
            (*it)->error =
                std::make_exception_ptr(CancelledException(QStringLiteral("The user interface has ended")));
            (*it)->done = true;
        }
        it = gQueue.erase(it);
    }
    gChanged.notify_all();
}

bool UiThread::LoopEnded() {
    std::lock_guard guard(gMutex);
    return gLoopEnded;
}

void UiThread::MarkCurrentThreadServed() {
    tServed = true;
}

void UiThread::WakeWaiters() {
    std::lock_guard guard(gMutex);
    gChanged.notify_all();
}

bool UiThread::ServeUntil(std::thread::id caller, const std::function<bool()>& done,
                          std::chrono::steady_clock::time_point deadline) {
    RunLock& lock = RunLock::Instance();
    const int depth = lock.ReleaseAll();
    std::unique_lock guard(gMutex);
    for (;;) {
        auto own = gQueue.end();
        const auto ready = [&] {
            own = std::find_if(gQueue.begin(), gQueue.end(),
                               [caller](const PendingCall* call) { return call->caller == caller; });
            return own != gQueue.end() || done();
        };
        if (deadline == std::chrono::steady_clock::time_point::max())
            gChanged.wait(guard, ready);
        else
            gChanged.wait_until(guard, deadline, ready);
        if (own == gQueue.end())
            break;
        PendingCall* call = *own;
        gQueue.erase(own);
        guard.unlock();
        lock.Restore(depth);
        Serve(call);
        lock.ReleaseAll();
        guard.lock();
    }
    guard.unlock();
    lock.Restore(depth);
    return done();
}

} // namespace platform
