#include "DrawingBudget.h"

#include <algorithm>
#include <chrono>

namespace platform {

DrawingBudget::DrawingBudget(qint64 bytes, int wanted)
    : mSlots(int(std::clamp<qint64>(bytes / LeastCap, 1, std::max(1, wanted)))),
      mCap(std::min(MostCap, bytes / mSlots)), mFree(mSlots) {}

qint64 DrawingBudget::ShareOfMemory(qint64 usable) {
    return std::min(usable, std::max(LeastBudget, usable / 4));
}

DrawingBudget::Share::Share(DrawingBudget& budget) : mBudget(budget) {
    std::lock_guard guard(mBudget.mLock);
    mBudget.mShares.push_back(this);
}

DrawingBudget::Share::~Share() {
    {
        std::lock_guard guard(mBudget.mLock);
        std::erase(mBudget.mShares, this);
    }
    // A document that waited for this one to give way waits no more.
    mBudget.mChanged.notify_all();
}

bool DrawingBudget::MayTake(const Share& share) const {
    return mFree > 0 && std::none_of(mShares.begin(), mShares.end(), [&](const Share* other) {
               return other->mWaiting > 0 && other->mHeld < share.mHeld;
           });
}

bool DrawingBudget::Share::TryAcquire() {
    std::lock_guard guard(mBudget.mLock);
    if (!mBudget.MayTake(*this))
        return false;
    --mBudget.mFree;
    ++mHeld;
    return true;
}

bool DrawingBudget::Share::Acquire(const std::function<bool()>& stopped) {
    const Waiting waiting(*this);
    std::unique_lock guard(mBudget.mLock);
    while (!mBudget.MayTake(*this)) {
        if (stopped())
            return false;
        mBudget.mChanged.wait_for(guard, std::chrono::milliseconds(100));
    }
    --mBudget.mFree;
    ++mHeld;
    return true;
}

void DrawingBudget::Share::Release() {
    {
        std::lock_guard guard(mBudget.mLock);
        ++mBudget.mFree;
        --mHeld;
    }
    mBudget.mChanged.notify_all();
}

bool DrawingBudget::Share::Owes() const {
    std::lock_guard guard(mBudget.mLock);
    return std::any_of(mBudget.mShares.begin(), mBudget.mShares.end(),
                       [&](const Share* other) { return other->mWaiting > 0 && other->mHeld + 1 < mHeld; });
}

DrawingBudget::Share::Waiting::Waiting(Share& share) : mShare(share) {
    std::lock_guard guard(mShare.mBudget.mLock);
    ++mShare.mWaiting;
}

DrawingBudget::Share::Waiting::~Waiting() {
    {
        std::lock_guard guard(mShare.mBudget.mLock);
        --mShare.mWaiting;
    }
    // The slot that it would have been first to take may now go to another.
    mShare.mBudget.mChanged.notify_all();
}

} // namespace platform
