#include "platform/ComputePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>

using platform::ComputePool;

TEST(ComputePool, RunsTasksSideBySide) {
    ComputePool pool(2);
    // Each task waits for the other: only two threads at once let both end.
    std::latch both(2);
    auto first = pool.Run([&both] { both.arrive_and_wait(); });
    auto second = pool.Run([&both] { both.arrive_and_wait(); });
    first.get();
    second.get();
}

TEST(ComputePool, AFutureCarriesWhatItsTaskRaised) {
    ComputePool pool(1);
    auto failed = pool.Run([] { throw std::runtime_error("no"); });
    EXPECT_THROW(failed.get(), std::runtime_error);
    std::atomic<bool> ran = false;
    pool.Run([&ran] { ran = true; }).get();
    EXPECT_TRUE(ran) << "a failed task does not stop its thread";
}

TEST(ComputePool, TasksQueuedBeforeThePoolEndsStillRun) {
    std::atomic<int> ran = 0;
    {
        ComputePool pool(1);
        for (int i = 0; i < 50; ++i)
            pool.Run([&ran] { ++ran; });
    }
    EXPECT_EQ(ran, 50);
}
