#include "DrawingTime.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The reader looks a few times a second: a look that comes later than this found the reader
// held up itself, and the time in between counts for no more than this.
constexpr std::chrono::seconds kLongestLook{1};

} // namespace

DrawingTime::DrawingTime(ProcessorTime processorTime, std::chrono::milliseconds budget, Clock clock)
    : mProcessorTime(std::move(processorTime)), mBudget(budget), mClock(std::move(clock)),
      mLastLook(mClock()), mFirstSpent(mProcessorTime()),
      mLastSpent(mFirstSpent.value_or(std::chrono::nanoseconds(0))) {}

DrawingTime::Spent DrawingTime::Judge(bool heard) {
    const auto now = mClock();
    const auto sinceLastLook = std::min<std::chrono::steady_clock::duration>(now - mLastLook, kLongestLook);
    mLastLook = now;
    bool drew = false;
    if (const std::optional<std::chrono::nanoseconds> spent = mProcessorTime()) {
        if (!mFirstSpent) {
            mFirstSpent = spent;
            mLastSpent = *spent;
        }
        drew = *spent > mLastSpent;
        mLastSpent = *spent;
        if (*spent - *mFirstSpent > mBudget)
            return mVerdict = Spent::Drawing;
    }
    mSilent = heard || drew ? std::chrono::steady_clock::duration(0) : mSilent + sinceLastLook;
    return mVerdict = mSilent > Silence() ? Spent::Silence : Spent::No;
}

} // namespace platform
