#include "UiThread.h"

#include "RunLock.h"
#include "RunLockReleaser.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace platform {

namespace {
UiThread* gInstance = nullptr;
}

void UiThread::Attach() {
    if (gInstance)
        return;
    gInstance = new UiThread;
    gInstance->setParent(QCoreApplication::instance());
    RunLock::Instance().Acquire();
    // Every event for an object of the UI thread passes the application's filters first, so
    // that is where the lock is taken back after a wait.
    QCoreApplication::instance()->installEventFilter(gInstance);
    auto* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, gInstance, &UiThread::LoopBlocks,
            Qt::DirectConnection);
    connect(dispatcher, &QAbstractEventDispatcher::awake, gInstance, &UiThread::Resume,
            Qt::DirectConnection);
    connect(gInstance, &QObject::destroyed, [] { gInstance = nullptr; });
}

bool UiThread::IsCurrent() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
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
    if (!gInstance || IsCurrent()) {
        fn();
        return;
    }
    struct Pending {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::exception_ptr error;
    };
    auto pending = std::make_shared<Pending>();
    QMetaObject::invokeMethod(
        gInstance,
        [pending, fn] {
            std::exception_ptr error;
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard guard(pending->mutex);
            pending->error = error;
            pending->done = true;
            pending->finished.notify_one();
        },
        Qt::QueuedConnection);
    {
        RunLockReleaser released;
        std::unique_lock guard(pending->mutex);
        pending->finished.wait(guard, [&] { return pending->done; });
    }
    if (pending->error)
        std::rethrow_exception(pending->error);
}

} // namespace platform
