#include "platform/ComputePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

using platform::ComputePool;

namespace {

constexpr auto kDeadline = std::chrono::seconds(30);

// Threads that wait for each other, each for a limited time, so that a test whose threads never
// meet fails instead of hanging.
class Meeting {
public:
    explicit Meeting(int expected) : mExpected(expected) {}

    // True when all the expected threads came before the deadline.
    bool ArriveAndWait() {
        std::unique_lock lock(mMutex);
        ++mArrived;
        mAllThere.notify_all();
        return mAllThere.wait_for(lock, kDeadline, [this] { return mArrived >= mExpected; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mAllThere;
    int mArrived = 0;
    const int mExpected;
};

// Longer than a meeting waits, so that tasks that never met still end in time.
bool Ends(const std::future<void>& end) {
    return end.wait_for(2 * kDeadline) == std::future_status::ready;
}

} // namespace

TEST(ComputePool, RunsTasksSideBySide) {
    // Each task waits for the other: only two threads at once let both meet.
    Meeting both(2);
    ComputePool pool(2);
    std::atomic<int> met = 0;
    auto first = pool.Run([&] { met += both.ArriveAndWait(); });
    auto second = pool.Run([&] { met += both.ArriveAndWait(); });
    ASSERT_TRUE(Ends(first) && Ends(second));
    EXPECT_EQ(met, 2);
}

TEST(ComputePool, AFutureCarriesWhatItsTaskRaised) {
    ComputePool pool(1);
    auto failed = pool.Run([] { throw std::runtime_error("no"); });
    ASSERT_TRUE(Ends(failed));
    EXPECT_THROW(failed.get(), std::runtime_error);
    std::atomic<bool> ran = false;
    auto next = pool.Run([&ran] { ran = true; });
    ASSERT_TRUE(Ends(next)) << "a failed task does not stop its thread";
    EXPECT_TRUE(ran);
}

TEST(ComputePool, TasksQueuedBeforeThePoolEndsStillRun) {
    std::atomic<int> ran = 0;
    std::vector<std::future<void>> ends;
    // The first task holds the one thread until the pool is about to end, so that the others
    // are still queued when it does.
    Meeting ending(2);
    {
        ComputePool pool(1);
        ends.push_back(pool.Run([&ending] { ending.ArriveAndWait(); }));
        for (int i = 0; i < 50; ++i)
            ends.push_back(pool.Run([&ran] { ++ran; }));
        ASSERT_TRUE(ending.ArriveAndWait());
    }
    EXPECT_EQ(ran, 50);
    for (const std::future<void>& end : ends)
        EXPECT_EQ(end.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}
