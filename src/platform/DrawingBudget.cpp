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

bool DrawingBudget::TryAcquire() {
    std::lock_guard guard(mLock);
    if (mFree == 0)
        return false;
    --mFree;
    return true;
}

bool DrawingBudget::Acquire(const std::function<bool()>& stopped) {
    std::unique_lock guard(mLock);
    while (mFree == 0) {
        if (stopped())
            return false;
        mReleased.wait_for(guard, std::chrono::milliseconds(100));
    }
    --mFree;
    return true;
}

void DrawingBudget::Release() {
    {
        std::lock_guard guard(mLock);
        ++mFree;
    }
    mReleased.notify_one();
}

} // namespace platform
