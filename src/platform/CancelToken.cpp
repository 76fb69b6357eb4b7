/*
 * Copies of a token share one CancelState, whose mutex and condition variable carry both cancels
 * and plain wake-ups to waiting threads. A thread-local pointer holds the state of the calling
 * thread's work; nested Scopes save and restore it, so they have to end in reverse order.
 */
#include "CancelToken.h"

#include "PlatformExceptions.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace platform {

struct CancelState {
    std::atomic<bool> cancelled = false;
    std::mutex mutex;
    std::condition_variable wake;
};

namespace {
thread_local std::shared_ptr<CancelState> tCurrent;
}

CancelToken::CancelToken() : mState(std::make_shared<CancelState>()) {}

void CancelToken::Cancel() const {
    // The flag is atomic for reads without the lock, yet set under it: a waiter that had just
    // tested it could otherwise miss the notify and sleep on.
    std::lock_guard guard(mState->mutex);
    mState->cancelled = true;
    mState->wake.notify_all();
}

bool CancelToken::Cancelled() const {
    return mState->cancelled.load();
}

void CancelToken::ThrowIfCancelled() const {
    if (Cancelled())
        throw CancelledException(QStringLiteral("The work was cancelled"));
}

bool CancelToken::Sleep(std::chrono::milliseconds duration) const {
    std::unique_lock guard(mState->mutex);
    return mState->wake.wait_for(guard, duration, [this] { return mState->cancelled.load(); });
}

bool CancelToken::Wait(const std::function<bool()>& ready) const {
    std::unique_lock guard(mState->mutex);
    mState->wake.wait(guard, [&] { return ready() || mState->cancelled.load(); });
    // Asked again, so a cancel that comes when ready() already holds still answers true.
    return ready();
}

void CancelToken::Wake() const {
    std::lock_guard guard(mState->mutex);
    mState->wake.notify_all();
}

CancelToken CancelToken::Current() {
    return tCurrent ? CancelToken(tCurrent) : CancelToken();
}

CancelToken::Scope::Scope(const CancelToken& token) : mPrevious(std::move(tCurrent)) {
    tCurrent = token.mState;
}

CancelToken::Scope::~Scope() {
    tCurrent = std::move(mPrevious);
}

} // namespace platform
