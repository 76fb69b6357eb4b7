#include "platform/RunLock.h"
#include "platform/RunLockHolder.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"

#include "support/EventWait.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using platform::RunLock;

namespace {

// Appends to and removes from a list that the UI thread reads meanwhile; the list has no lock
// of its own, as model objects have none.
void MutateList(QStringList& list, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        list.append(QString::number(i));
        if (list.size() > 5)
            list.removeFirst();
        // A blocking wait hands the lock over, as a transfer would.
        platform::RunLockReleaser waiting;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

class UiThreadTest : public ::testing::Test {
protected:
    // Each test: the end of the last one let the UI thread go.
    void SetUp() override { platform::UiThread::Attach(); }
};

} // namespace

TEST(RunLock, ReleaseAllHandsOverEveryLevelAndRestoresThem) {
    RunLock& lock = RunLock::Instance();
    const int before = lock.ReleaseAll();
    lock.Acquire();
    lock.Acquire();
    lock.Acquire();
    const int depth = lock.ReleaseAll();
    EXPECT_EQ(depth, 3);
    EXPECT_FALSE(lock.HeldByCurrentThread());

    std::atomic<bool> otherGotIt = false;
    std::thread other([&] {
        platform::RunLockHolder held;
        otherGotIt = true;
    });
    other.join();
    EXPECT_TRUE(otherGotIt);

    lock.Restore(depth);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lock.HeldByCurrentThread());
        lock.Release();
    }
    EXPECT_FALSE(lock.HeldByCurrentThread());
    lock.Restore(before);
}

TEST_F(UiThreadTest, WorkerMutatesAListWhileTheEventLoopReadsIt) {
    QStringList list;
    platform::WorkerThread worker([&list] { MutateList(list, 400); });
    int reads = 0;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        // The UI thread holds the run lock while it handles the timer.
        ASSERT_TRUE(RunLock::Instance().HeldByCurrentThread());
        for (const QString& item : std::as_const(list))
            ASSERT_FALSE(item.isEmpty());
        ++reads;
    });
    reader.start(1);
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return worker.IsFinished(); }));
    reader.stop();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(list.size(), 5);
    EXPECT_EQ(list.last(), QStringLiteral("399"));
}

TEST_F(UiThreadTest, CallRunsOnTheUiThreadAndPassesExceptionsBack) {
    bool ranOnUi = false;
    QString error;
    platform::WorkerThread caller([&] {
        platform::UiThread::Call([&] { ranOnUi = platform::UiThread::IsCurrent(); });
        try {
            platform::UiThread::Call([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& e) {
            error = QString::fromUtf8(e.what());
        }
    });
    caller.Start();
    ASSERT_TRUE(WaitFor([&] { return caller.IsFinished(); }));
    EXPECT_TRUE(ranOnUi);
    EXPECT_EQ(error, QStringLiteral("refused"));
}

TEST_F(UiThreadTest, YieldLetsAWaitingWorkerRun) {
    std::atomic<bool> ran = false;
    std::thread worker([&] {
        platform::RunLockHolder held;
        ran = true;
    });
    while (!ran)
        platform::Yield();
    worker.join();
    EXPECT_TRUE(RunLock::Instance().HeldByCurrentThread());
}

TEST_F(UiThreadTest, YieldHandsOverEveryLevelAndTakesThemAllBack) {
    RunLock& lock = RunLock::Instance();
    const int before = lock.ReleaseAll();
    lock.Restore(2);
    std::atomic<bool> ran = false;
    std::thread worker([&] {
        platform::RunLockHolder held;
        ran = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ran && std::chrono::steady_clock::now() < deadline)
        platform::Yield();
    const bool yielded = ran;
    const int depth = lock.ReleaseAll();
    worker.join();
    EXPECT_TRUE(yielded) << "the waiting thread never had its turn";
    EXPECT_EQ(depth, 2) << "the yield took back fewer levels than it handed over";
    lock.Restore(before);
}

// What a test or an application object attached goes at its end: no UI thread is left, calls
// run at once and the run lock is free, until the next attach serves the workers again.
TEST_F(UiThreadTest, DetachingLeavesNoUiThreadUntilTheNextAttach) {
    platform::UiThread::Detach();
    EXPECT_FALSE(platform::UiThread::IsCurrent());
    EXPECT_FALSE(RunLock::Instance().HeldByCurrentThread());
    bool ranAtOnce = false;
    platform::UiThread::Call([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);

    platform::UiThread::Attach();
    EXPECT_TRUE(platform::UiThread::IsCurrent());
    EXPECT_TRUE(RunLock::Instance().HeldByCurrentThread());
    EXPECT_FALSE(platform::UiThread::LoopEnded());
    bool ranOnUi = false;
    platform::WorkerThread caller(
        [&] { platform::UiThread::Call([&] { ranOnUi = platform::UiThread::IsCurrent(); }); });
    caller.Start();
    ASSERT_TRUE(WaitFor([&] { return caller.IsFinished(); }));
    EXPECT_TRUE(ranOnUi);
}
