#include "WorkerTurn.h"

#include "PlatformExceptions.h"
#include "RunLockReleaser.h"

namespace platform {

bool WorkerTurn::TryTake() {
    std::lock_guard guard(mMutex);
    if (mTaken)
        return false;
    mTaken = true;
    return true;
}

void WorkerTurn::Take() {
    const CancelToken token = CancelToken::Current();
    std::list<CancelToken>::iterator waiting;
    {
        std::lock_guard guard(mMutex);
        if (!mTaken) {
            mTaken = true;
            return;
        }
        waiting = mWaiting.insert(mWaiting.end(), token);
    }
    bool taken = false;
    {
        const RunLockReleaser released;
        token.Wait([&] { return taken || (taken = TryTake()); });
    }
    {
        std::lock_guard guard(mMutex);
        mWaiting.erase(waiting);
    }
    if (!taken)
        throw CancelledException(QStringLiteral("The work was cancelled while it waited for its turn"));
}

void WorkerTurn::Give() {
    std::list<CancelToken> waiting;
    {
        std::lock_guard guard(mMutex);
        mTaken = false;
        waiting = mWaiting;
    }
    // Outside the turn's own lock: a waiter tests for the turn under its token's lock.
    for (const CancelToken& token : waiting)
        token.Wake();
}

} // namespace platform
