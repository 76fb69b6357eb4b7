#include "DrawingBudget.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// As many slots as wanted that the bytes hold, each with a fork server's room unless there is one.
int SlotsOf(qint64 bytes, int wanted) {
    if (bytes < DrawingBudget::LeastCap)
        return 0;
    const qint64 forking = bytes / (DrawingBudget::LeastCap + DrawingBudget::ForkServerCap);
    return int(std::clamp<qint64>(forking, 1, std::max(1, wanted)));
}

} // namespace

DrawingBudget::DrawingBudget(qint64 bytes, int wanted, qint64 memory)
    : mSlots(SlotsOf(bytes, wanted)),
      mCap(mSlots == 0 ? 0 : std::min(MostCap, (bytes - (mSlots > 1 ? mSlots * ForkServerCap : 0)) / mSlots)),
      mBytes(bytes), mMemory(memory), mFree(mSlots) {}

qint64 DrawingBudget::ShareOfMemory(qint64 usable) {
    return std::min(usable / 2, std::max(LeastBudget, usable / 4));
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

bool DrawingBudget::Before(const Share& a, const Share& b) {
    // One that does not wait comes after every one that does.
    const auto since = [](const Share& share) {
        return share.mWaiting > 0 ? share.mSince : UINT64_MAX;
    };
    return a.mHeld != b.mHeld ? a.mHeld < b.mHeld : since(a) < since(b);
}

bool DrawingBudget::MayTake(const Share& share) const {
    // Each document that comes first takes a slot of those free before this one may.
    const auto first = std::count_if(mShares.begin(), mShares.end(), [&](const Share* other) {
        return other != &share && other->mWaiting > 0 && Before(*other, share);
    });
    return mFree > first;
}

void DrawingBudget::Took(Share& share) {
    --mFree;
    ++share.mHeld;
    // A document that still waits has waited from now on.
    share.mSince = ++mWaits;
}

bool DrawingBudget::Share::TryAcquire() {
    std::lock_guard guard(mBudget.mLock);
    if (!mBudget.MayTake(*this))
        return false;
    mBudget.Took(*this);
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
    mBudget.Took(*this);
    return true;
}

void DrawingBudget::Share::Release() {
    {
        std::lock_guard guard(mBudget.mLock);
        ++mBudget.mFree;
        --mHeld;
        if (mOwed > 0) {
            --mOwed;
            --mBudget.mOwed;
        }
    }
    mBudget.mChanged.notify_all();
}

bool DrawingBudget::Share::Owe() {
    std::lock_guard guard(mBudget.mLock);
    const int kept = Kept();
    if (kept < 1)
        return false;
    std::vector<const Share*> waiting;
    for (const Share* other : mBudget.mShares)
        if (other != this && other->mWaiting > 0)
            waiting.push_back(other);
    std::sort(waiting.begin(), waiting.end(), [](const Share* a, const Share* b) { return Before(*a, *b); });
    // The slots free or on their way back go to the first that wait; the next one after them is
    // owed one by this document when it holds two more, or any while that one holds none.
    const size_t coming = size_t(mBudget.mFree + mBudget.mOwed);
    if (waiting.size() <= coming)
        return false;
    const int theirs = waiting[coming]->Kept();
    if (kept < theirs + 2 && theirs > 0)
        return false;
    ++mOwed;
    ++mBudget.mOwed;
    // Having given way, it waits behind those that wait now.
    mSince = ++mBudget.mWaits;
    return true;
}

DrawingBudget::Share::Waiting::Waiting(Share& share) : mShare(share) {
    std::lock_guard guard(mShare.mBudget.mLock);
    if (mShare.mWaiting++ == 0)
        mShare.mSince = ++mShare.mBudget.mWaits;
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
