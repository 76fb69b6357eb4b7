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

TEST(ComputePool, RunAllRunsEveryJobOnce) {
    ComputePool pool(3);
    // None, the caller's alone, fewer than the threads and many more.
    for (const int count : {0, 1, 3, 200}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        pool.RunAll(count, [&runs](int i) { ++runs[size_t(i)]; });
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(runs[size_t(i)], 1) << i;
    }
}

TEST(ComputePool, RunAllDoesTheJobsOfABusyPoolItself) {
    ComputePool pool(1);
    // The pool's one thread is held until every job has run, which only the caller can do.
    std::promise<void> allRan;
    std::shared_future<void> ran = allRan.get_future().share();
    auto held = pool.Run([ran] {
        if (ran.wait_for(kDeadline) != std::future_status::ready)
            throw std::runtime_error("the jobs waited for the busy thread");
    });
    std::vector<int> runs(5);
    pool.RunAll(5, [&runs](int i) { ++runs[size_t(i)]; });
    allRan.set_value();
    EXPECT_EQ(runs, std::vector<int>(5, 1));
    ASSERT_TRUE(Ends(held));
    EXPECT_NO_THROW(held.get());
}

TEST(ComputePool, RunAllRaisesWhatAJobRaisedOnceAllHaveEnded) {
    ComputePool pool(2);
    for (const int failing : {0, 7}) {
        SCOPED_TRACE(failing);
        std::atomic<int> ran = 0;
        EXPECT_THROW(pool.RunAll(20,
                                 [&ran, failing](int i) {
                                     if (i == failing)
                                         throw std::runtime_error("no");
                                     ++ran;
                                 }),
                     std::runtime_error);
        EXPECT_EQ(ran, 19);
    }
}
