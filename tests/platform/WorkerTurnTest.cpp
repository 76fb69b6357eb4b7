/*
 * Checks that a WorkerTurn lets one worker at a time through its Scope, even while the holder has
 * let go of the run lock, and that a cancelled waiter leaves without spoiling the turn. SetUp
 * attaches the test's thread as the UI thread, which starts the workers and reads their results
 * once WaitForEnd has returned true.
 */
#include "platform/WorkerTurn.h"
#include "platform/CancelToken.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"

#include "support/EventWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using platform::WorkerThread;
using platform::WorkerTurn;

namespace {

class WorkerTurnTest : public ::testing::Test {
protected:
    // Each test: the end of the last one let the UI thread go.
    void SetUp() override { platform::UiThread::Attach(); }
};

TEST_F(WorkerTurnTest, WorkersThatWaitInsideTheirTurnNeverOverlap) {
    WorkerTurn turn;
    std::atomic<int> inside = 0;
    std::atomic<int> mostInside = 0;
    std::atomic<int> done = 0;
    std::vector<std::unique_ptr<WorkerThread>> workers;
    for (int n = 0; n < 4; ++n) {
        workers.push_back(std::make_unique<WorkerThread>([&] {
            const WorkerTurn::Scope scope(turn);
            const int now = ++inside;
            mostInside = std::max(mostInside.load(), now);
            {
                // A transfer's wait: the run lock is free for the others meanwhile.
                const platform::RunLockReleaser released;
                // Sleeping here keeps the turn taken with the run lock free, so a second worker
                // has time to come in if the turn does not hold it back; mostInside would then
                // reach 2.
                platform::CancelToken::Current().Sleep(50ms);
            }
            --inside;
            ++done;
        }));
        workers.back()->Start();
    }
    for (const auto& worker : workers)
        ASSERT_TRUE(worker->WaitForEnd(20s));
    EXPECT_EQ(done, 4);
    EXPECT_EQ(mostInside, 1);
}

TEST_F(WorkerTurnTest, AWaiterCancelledGivesUpAndTheTurnStaysUsable) {
    WorkerTurn turn;
    std::atomic<bool> holding = false;
    std::atomic<bool> release = false;
    WorkerThread holder([&] {
        const WorkerTurn::Scope scope(turn);
        holding = true;
        const platform::RunLockReleaser released;
        platform::CancelToken::Current().Wait([&] { return release.load(); });
    });
    holder.Start();
    // The waiter starts only once the turn is taken; otherwise it could enter first.
    ASSERT_TRUE(WaitFor([&] { return holding.load(); }, 20000));

    std::atomic<bool> entered = false;
    WorkerThread waiter([&] {
        const WorkerTurn::Scope scope(turn);
        entered = true;
    });
    waiter.Start();
    waiter.Cancel();
    ASSERT_TRUE(waiter.WaitForEnd(20s)) << "a cancelled waiter waits no longer";
    EXPECT_FALSE(entered);
    ASSERT_TRUE(waiter.Failure());
    EXPECT_THROW(std::rethrow_exception(waiter.Failure()), CancelledException);

    release = true;
    // The holder waits on its own token, so the wake comes after the flag is set: woken earlier,
    // it could find release still false.
    holder.Token().Wake();
    ASSERT_TRUE(holder.WaitForEnd(20s));
    WorkerThread next([&] {
        const WorkerTurn::Scope scope(turn);
        entered = true;
    });
    next.Start();
    ASSERT_TRUE(next.WaitForEnd(20s));
    EXPECT_TRUE(entered);
}

} // namespace
