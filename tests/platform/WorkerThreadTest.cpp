#include "platform/WorkerThread.h"
#include "platform/CancelToken.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"

#include "support/EventWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using platform::UiThread;
using platform::WorkerThread;

namespace {

class WorkerThreadTest : public ::testing::Test {
protected:
    // Each test: the end of the last one let the UI thread go.
    void SetUp() override { UiThread::Attach(); }
};

TEST_F(WorkerThreadTest, AUiThreadJoinServesTheWorkersCallsInsteadOfDeadlocking) {
    int servedOnUi = 0;
    WorkerThread worker([&] {
        for (int i = 0; i < 3; ++i)
            UiThread::Call([&] { servedOnUi += UiThread::IsCurrent() ? 1 : 0; });
    });
    worker.Start();
    // No event loop runs here: only the join can serve the calls.
    ASSERT_TRUE(worker.WaitForEnd(20s)) << "the join never served the worker's calls";
    EXPECT_EQ(servedOnUi, 3);
    EXPECT_TRUE(platform::RunLock::Instance().HeldByCurrentThread()) << "the join gave the lock back";
}

// The window of cancelled work may be closing or half destroyed: its calls must never run.
TEST_F(WorkerThreadTest, ACancelledWorkersCallToTheUiThreadIsWithdrawnUnrun) {
    std::atomic<bool> posting = false;
    bool ran = false;
    WorkerThread worker([&] {
        posting = true;
        UiThread::Call([&] { ran = true; });
    });
    worker.Start();
    {
        // No event loop runs meanwhile, so the call stays queued.
        platform::RunLockReleaser waiting;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!posting && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(posting);
        worker.Cancel();
    }
    ASSERT_TRUE(worker.WaitForEnd(20s));
    EXPECT_FALSE(ran);
    ASSERT_TRUE(worker.Failure());
    EXPECT_THROW(std::rethrow_exception(worker.Failure()), CancelledException);
}

TEST_F(WorkerThreadTest, ABoundedJoinAnswersWhetherTheWorkEndedAndCancelEndsIt) {
    std::atomic<bool> sawCancel = false;
    WorkerThread worker([&] {
        // The work's own token is the thread's current one.
        platform::RunLockReleaser waiting;
        sawCancel = platform::CancelToken::Current().Sleep(60s);
    });
    worker.Start();
    EXPECT_FALSE(worker.WaitForEnd(50ms));
    worker.Cancel();
    ASSERT_TRUE(worker.WaitForEnd(20s));
    EXPECT_TRUE(sawCancel);
}

TEST_F(WorkerThreadTest, DestroyingARunningWorkerCancelsItAndWaitsForItsEnd) {
    std::atomic<bool> ended = false;
    {
        WorkerThread worker([&] {
            {
                platform::RunLockReleaser waiting;
                platform::CancelToken::Current().Sleep(60s);
            }
            ended = true;
        });
        worker.Start();
    }
    EXPECT_TRUE(ended) << "the work outlived its worker";
}

TEST_F(WorkerThreadTest, TheEndHandlerRunsAfterTheWorkAndItsFailureIsKept) {
    std::atomic<bool> handled = false;
    WorkerThread worker([] { throw CancelledException(QStringLiteral("stop")); });
    worker.SetEndHandler([&] { handled = worker.IsFinished(); });
    worker.Start();
    worker.WaitForEnd();
    EXPECT_TRUE(handled);
    EXPECT_THROW(std::rethrow_exception(worker.Failure()), CancelledException);
}

// The end handler posts to the application, which goes once the end-of-program wait returns.
TEST_F(WorkerThreadTest, TheEndOfProgramWaitLastsUntilEveryEndHandlerHasRun) {
    std::mutex mutex;
    std::condition_variable changed;
    bool handling = false;
    bool released = false;
    bool handled = false;
    WorkerThread worker([] {});
    worker.SetEndHandler([&] {
        std::unique_lock guard(mutex);
        handling = true;
        changed.notify_all();
        changed.wait_for(guard, 20s, [&] { return released; });
        handled = true;
    });
    worker.Start();
    {
        // The work needs the run lock to get to its end.
        platform::RunLockReleaser waiting;
        std::unique_lock guard(mutex);
        ASSERT_TRUE(changed.wait_for(guard, 20s, [&] { return handling; }));
    }
    EXPECT_FALSE(WorkerThread::EndAll(0ms)) << "the wait ended with the end handler still running";
    {
        std::lock_guard guard(mutex);
        released = true;
        changed.notify_all();
    }
    EXPECT_TRUE(WorkerThread::EndAll(20s));
    std::lock_guard guard(mutex);
    EXPECT_TRUE(handled);
}

// The end of the loop is for good, so it is checked in a child process of its own.
TEST_F(WorkerThreadTest, AfterTheLoopEndedOnlyAWorkerTheUiThreadWaitsForIsServed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            UiThread::Attach();
            std::atomic<bool> refused = false;
            bool servedOnUi = false;
            WorkerThread early([&] {
                // Stands for a worker that was running when the loop ended.
                {
                    platform::RunLockReleaser waiting;
                    platform::CancelToken::Current().Sleep(60s);
                }
                try {
                    UiThread::Call([] {});
                } catch (const CancelledException&) {
                    refused = true;
                }
            });
            early.Start();
            UiThread::EndLoop();
            early.Cancel();
            early.WaitForEnd();
            WorkerThread late([&] { UiThread::Call([&] { servedOnUi = UiThread::IsCurrent(); }); });
            late.Start();
            const bool ended = late.WaitForEnd(20s);
            std::exit(refused && servedOnUi && ended ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
