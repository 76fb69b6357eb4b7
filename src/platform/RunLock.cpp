#include "RunLock.h"

#include "YieldsHeld.h"

#include <cassert>

namespace platform {

RunLock& RunLock::Instance() {
    static RunLock lock;
    return lock;
}

void RunLock::Acquire() {
    std::unique_lock guard(mMutex);
    const auto self = std::this_thread::get_id();
    if (mDepth > 0 && mOwner == self) {
        ++mDepth;
        return;
    }
    TakeTurn(guard, 1);
}

void RunLock::TakeTurn(std::unique_lock<std::mutex>& guard, int depth) {
    const unsigned long long ticket = mNextTicket++;
    mFree.wait(guard, [this, ticket] { return mDepth == 0 && mServing == ticket; });
    ++mServing;
    mOwner = std::this_thread::get_id();
    mDepth = depth;
}

void RunLock::Free() {
    mDepth = 0;
    mOwner = {};
    mFree.notify_all();
}

void RunLock::Release() {
    std::lock_guard guard(mMutex);
    assert(mDepth > 0 && mOwner == std::this_thread::get_id());
    if (mDepth == 1)
        Free();
    else
        --mDepth;
}

bool RunLock::HeldByCurrentThread() const {
    std::lock_guard guard(mMutex);
    return mDepth > 0 && mOwner == std::this_thread::get_id();
}

bool RunLock::Awaited() const {
    std::lock_guard guard(mMutex);
    return mNextTicket != mServing;
}

int RunLock::ReleaseAll() {
    std::lock_guard guard(mMutex);
    if (mDepth == 0 || mOwner != std::this_thread::get_id())
        return 0;
    const int depth = mDepth;
    Free();
    return depth;
}

void RunLock::Restore(int depth) {
    if (depth <= 0)
        return;
    std::unique_lock guard(mMutex);
    TakeTurn(guard, depth);
}

void RunLock::Yield() {
    if (YieldsHeld::Active())
        return;
    std::unique_lock guard(mMutex);
    // No one to hand the lock to: a loop that yields at every object of a long list then costs
    // no system call at each.
    if (mNextTicket == mServing || mDepth == 0 || mOwner != std::this_thread::get_id())
        return;
    const int depth = mDepth;
    Free();
    // The waiting threads hold the earlier tickets: they run before this one gets its turn.
    TakeTurn(guard, depth);
}

void Yield() {
    RunLock::Instance().Yield();
}

} // namespace platform
