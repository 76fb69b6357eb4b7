#include "platform/CancelToken.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "ui/base/FXWindow.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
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
        platform::RunLockReleaser waiting;
        platform::CancelToken::Current().Sleep(60s);
    }
    asking = true;
    platform::UiThread::Call([&] { asked = window->Name() == QStringLiteral("Busy"); });
}

TEST_F(WindowWorkerTest, AWindowClosedWhileItsWorkerRunsIsDeletedOnlyAfterTheWorkerEnded) {
    auto* window = new FXWindow;
    window->SetName(QStringLiteral("Busy"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<FXWindow> alive = window;
    std::atomic<bool> asking = false;
    std::atomic<bool> asked = false;
    bool completed = false;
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
    QSignalSpy ended(worker, &FXWorker::Ended);
    ASSERT_TRUE(ended.wait(20000));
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
    ASSERT_TRUE(WaitFor([&] { return waiting.load(); }, 20000));
    const auto start = std::chrono::steady_clock::now();
    FXWindow::Delete(window);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "the cancel ended the work's wait";
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(completed) << "a deleted window's completion is dropped";
}

TEST_F(WindowWorkerTest, ACompletionMayDeleteItsOwnWindow) {
    QPointer<FXWindow> window = new FXWindow;
    window->StartWorker([] {}, [&](const std::exception_ptr&) { FXWindow::Delete(window.data()); });
    ASSERT_TRUE(WaitFor([&] { return window.isNull(); }, 20000));
}

} // namespace
