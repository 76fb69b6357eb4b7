/*
 * Tests how a window and the work it starts on another thread end together. Each test starts work
 * through StartWorker, brings about one ending, such as a close, a delete, a cancel or a failure,
 * and then checks flags that the work and its callbacks set. Work that has to be caught in the
 * middle parks in a cancellable sleep or on a future, inside a RunLockReleaser scope. Flags
 * written by the work are atomic, while those written by the completion are plain, because it runs
 * on the UI thread.
 */
#include "platform/CancelToken.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "ui/base/FXWindow.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

class WindowWorkerTest : public ::testing::Test {
protected:
    // Each test: the end of the last one let the UI thread go.
    void SetUp() override { platform::UiThread::Attach(); }
    TestServices services;
};

// Waits for its token, as a transfer does, then asks the window something: cancelled work
// must never reach its window, which may be closing or half destroyed.
void WaitThenAsk(FXWindow* window, std::atomic<bool>& asking, std::atomic<bool>& asked) {
    {
        // The releaser covers just the wait: its block ends before the flags and the window are
        // touched.
        platform::RunLockReleaser waiting;
        // 60 s is longer than the 20 s the tests allow, so a test that passes in time shows the
        // cancel cut the sleep short.
        platform::CancelToken::Current().Sleep(60s);
    }
    // Set between the sleep and the call, so asking true with asked false means the work woke up
    // but its question was not answered.
    asking = true;
    platform::UiThread::Call([&] { asked = window->Name() == QStringLiteral("Busy"); });
}

TEST_F(WindowWorkerTest, AWindowClosedWhileItsWorkerRunsIsDeletedOnlyAfterTheWorkerEnded) {
    auto* window = new FXWindow;
    window->SetName(QStringLiteral("Busy"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // A QPointer turns null when its object is destroyed, so the test can watch for the deletion
    // without touching a dead window.
    QPointer<FXWindow> alive = window;
    std::atomic<bool> asking = false;
    std::atomic<bool> asked = false;
    bool completed = false;
    // The work holds references to this test's locals, so it has to be over before the test
    // returns.
    window->StartWorker([window, &asking, &asked] { WaitThenAsk(window, asking, asked); },
                        [&completed](const std::exception_ptr&) { completed = true; });
    window->Close();
    ASSERT_TRUE(WaitFor([&] { return alive.isNull(); }, 20000)) << "the closed window was never deleted";
    EXPECT_TRUE(asking) << "the window went only after its worker ended";
    EXPECT_FALSE(asked);
    EXPECT_FALSE(completed) << "a closed window has nobody to show a result to";
}

TEST_F(WindowWorkerTest, TheCompletionRunsOnTheUiThreadWithTheWorksFailure) {
    FXWindow window;
    std::exception_ptr seen;
    bool onUi = false;
    FXWorker* worker = window.StartWorker([] { throw IOException(QStringLiteral("disk")); },
                                          [&](const std::exception_ptr& failure) {
                                              seen = failure;
                                              onUi = platform::UiThread::IsCurrent();
                                          });
    // The spy is attached after the start, so it relies on Ended arriving through the event loop
    // that wait() runs. The completion must have run by the time wait() returns, as seen is read
    // straight after.
    QSignalSpy ended(worker, &FXWorker::Ended);
    ASSERT_TRUE(ended.wait(20000));
    // An assertion, since rethrowing a null exception_ptr is undefined behaviour.
    ASSERT_TRUE(seen);
    EXPECT_THROW(std::rethrow_exception(seen), IOException);
    EXPECT_TRUE(onUi);
}

TEST_F(WindowWorkerTest, DeletingAWindowCancelsAndWaitsForItsWorkers) {
    std::atomic<bool> asking = false;
    std::atomic<bool> asked = false;
    auto* window = new FXWindow;
    window->SetName(QStringLiteral("Busy"));
    window->StartWorker([window, &asking, &asked] { WaitThenAsk(window, asking, asked); }, nullptr);
    delete window;
    EXPECT_TRUE(asking) << "the delete waited for the worker";
    EXPECT_FALSE(asked);
}

// A window whose work reaches a part of the window's own, as a viewer's fetch reaches its
// pages: that part goes in the window's destructor, before the base's.
class PagedWindow : public FXWindow {
public:
    // Holds one entry from the start because the work calls front(), which an empty vector does
    // not allow.
    std::vector<QString> pages{QStringLiteral("first")};
};

TEST_F(WindowWorkerTest, ADeletedWindowsWorkEndsBeforeAnyOfItsDestructorsRuns) {
    auto* window = new PagedWindow;
    std::atomic<bool> waiting = false;
    bool completed = false;
    window->StartWorker(
        [window, &waiting] {
            {
                platform::RunLockReleaser released;
                waiting = true;
                platform::CancelToken::Current().Sleep(60s);
            }
            // Cancelled or not, the work's last step reads the window's pages.
            window->pages.push_back(window->pages.front());
        },
        [&completed](const std::exception_ptr&) { completed = true; });
    // Makes sure the delete meets work that is already running, not work that has yet to start.
    ASSERT_TRUE(WaitFor([&] { return waiting.load(); }, 20000));
    const auto start = std::chrono::steady_clock::now();
    // With a plain delete, pages would be destroyed before the base destructor could wait for the
    // work, which would then write to a dead vector.
    FXWindow::Delete(window);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "the cancel ended the work's wait";
    // Gives a completion that was posted its chance to run; without this the next check could pass
    // just because nothing had been delivered yet.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(completed) << "a deleted window's completion is dropped";
}

TEST_F(WindowWorkerTest, TheEndingRestoresBeforeTheCompletionHoweverTheWorkEnded) {
    enum class End { Succeed, Fail, Cancel, EndWork };
    struct Case {
        End end;
        FXWorker::Outcome outcome;
        bool completed;
    };
    // A failure still reaches the completion, while both ways of cancelling skip it.
    for (const Case& c : {Case{End::Succeed, FXWorker::Outcome::Succeeded, true},
                          Case{End::Fail, FXWorker::Outcome::Failed, true},
                          Case{End::Cancel, FXWorker::Outcome::Cancelled, false},
                          Case{End::EndWork, FXWorker::Outcome::Cancelled, false}}) {
        const int index = static_cast<int>(c.end);
        FXWindow window;
        // What the start set up for the work's time, as a busy wheel.
        bool busy = true;
        std::atomic<bool> started = false;
        std::optional<FXWorker::Outcome> outcome;
        bool completed = false;
        // The completion records whether busy was already cleared, so this turns true only if the
        // ending callback ran first. It stays false when no completion runs, hence the comparison
        // with c.completed below.
        bool restoredFirst = false;
        FXWorker* worker = window.StartWorker(
            [&started, end = c.end] {
                started = true;
                if (end == End::Fail)
                    throw IOException(QStringLiteral("disk"));
                if (end != End::Succeed) {
                    platform::RunLockReleaser waiting;
                    platform::CancelToken::Current().Sleep(60s);
                }
            },
            [&](const std::exception_ptr&) {
                completed = true;
                restoredFirst = !busy;
            },
            [&](FXWorker::Outcome ended) {
                outcome = ended;
                busy = false;
            });
        QSignalSpy ended(worker, &FXWorker::Ended);
        ASSERT_TRUE(WaitFor([&] { return started.load(); }, 20000)) << index;
        if (c.end == End::Cancel)
            worker->Cancel();
        // EndWork gets no wait after it: the outcome must be there when it returns. The other
        // endings arrive through the event loop.
        if (c.end == End::EndWork)
            window.EndWork();
        else
            ASSERT_TRUE(WaitFor([&] { return !ended.isEmpty(); }, 20000)) << index;
        ASSERT_TRUE(outcome) << index;
        EXPECT_EQ(*outcome, c.outcome) << index;
        EXPECT_FALSE(busy) << index;
        EXPECT_EQ(completed, c.completed) << index;
        EXPECT_EQ(restoredFirst, c.completed) << index;
    }
}

TEST_F(WindowWorkerTest, WorkThatIgnoresItsCancelHoldsTheWindowsEndNoLongerThanTheBound) {
    // A call that no cancel withdraws, as a D-Bus call or a spawned program is.
    std::promise<void> answer;
    // Shared because the work's lambda captures it by copy, which a plain std::future does not
    // allow.
    std::shared_future<void> answered = answer.get_future().share();
    std::atomic<bool> calling = false;
    std::atomic<bool> returned = false;
    auto* window = new FXWindow;
    window->StartWorker(
        [answered, &calling, &returned] {
            {
                platform::RunLockReleaser released;
                calling = true;
                answered.wait();
            }
            returned = true;
        },
        nullptr);
    ASSERT_TRUE(WaitFor([&] { return calling.load(); }, 20000));
    const auto start = std::chrono::steady_clock::now();
    FXWindow::Delete(window);
    // The 5 s are slack on top of the bound for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, FXWorker::kEndWait + 5s);
    EXPECT_FALSE(returned);
    EXPECT_EQ(platform::WorkerThread::Detached(), 1) << "counted while it runs on";
    // Lets the work left behind finish. It still refers to calling and returned on this stack, so
    // the test must wait for it before leaving.
    answer.set_value();
    EXPECT_TRUE(WaitFor([] { return platform::WorkerThread::Detached() == 0; }, 20000));
    // Read after the count is back to 0, because the work sets it as its last step.
    EXPECT_TRUE(returned);
    EXPECT_TRUE(WaitFor([] { return platform::WorkerThread::Unjoined() == 0; }, 20000));
}

TEST_F(WindowWorkerTest, ACompletionMayDeleteItsOwnWindow) {
    QPointer<FXWindow> window = new FXWindow;
    // Delete is called from inside the completion of that window's own worker, so whatever the
    // worker does after the callback must not count on the window still existing.
    window->StartWorker([] {}, [&](const std::exception_ptr&) { FXWindow::Delete(window.data()); });
    ASSERT_TRUE(WaitFor([&] { return window.isNull(); }, 20000));
}

} // namespace
