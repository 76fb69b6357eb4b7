/*
 * Checks the life of an action: one run at a time, its end by completion, by a closed window or by
 * a failure, and the choice of its target window. WaitingAction holds its worker until a test sets
 * release, so a test can look at the action while it runs. Whatever depends on the worker or on
 * window activation is awaited with WaitFor, since it comes through the event loop.
 */
#include "actions/FXAction.h"
#include "actions/FXDocumentOpener.h"
#include "model/annotate/FXAnnotationToolsFile.h"
#include "platform/CancelToken.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "support/EventWait.h"
#include "support/TestServices.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/base/FXWindow.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <atomic>
#include <chrono>

namespace {

using namespace std::chrono_literals;

// An action whose server part waits on a worker until the test lets it end.
class WaitingAction : public FXAction {
public:
    using FXAction::FXAction;

    // Written by the test's thread and read by the worker, hence atomic. The counters below are
    // plain, as the worker's part does not touch them.
    std::atomic<bool> release = false;
    int performed = 0;
    int completed = 0;
    bool cancelled = false;

protected:
    void Event_Perform() override {
        ++performed;
        StartWorker(
            [this] {
                const platform::CancelToken token = platform::CancelToken::Current();
                platform::RunLockReleaser released;
                // Polls about once a millisecond until the test lets go or Sleep reports the
                // cancel. ThrowIfCancelled then tells the two ends apart: a cancelled wait leaves
                // by exception, a released one returns normally.
                while (!release && !token.Sleep(1ms)) {
                }
                token.ThrowIfCancelled();
            },
            [this](const std::exception_ptr& failure) {
                ++completed;
                // Counted before the failure is raised, so that a completion with a failure counts
                // too.
                FXWorker::Raise(failure);
            });
    }
};

// Answers none of the events.
class PlainAction : public FXAction {
public:
    using FXAction::FXAction;
};

class FailingAction : public FXAction {
public:
    using FXAction::FXAction;
    int performed = 0;

protected:
    void Event_Perform() override {
        ++performed;
        throw NilObjectException(QStringLiteral("nothing there"));
    }
};

// A palette cannot be made without an owner; this one ignores whatever the palette tells it.
class SilentOwner : public FXAnnotationPaletteOwner {
public:
    void SetMode(int) override {}
    void SetPasteNum(int) override {}
    void SetPasteTool(const std::shared_ptr<FXAnnotationTool>&) override {}
    void AnnotationPaletteClosed() override {}
};

class ActionTest : public ::testing::Test {
protected:
    // Each test: the end of the last one let the UI thread go.
    void SetUp() override { platform::UiThread::Attach(); }

    TestServices services;
};

} // namespace

TEST_F(ActionTest, ASecondRunIsRefusedUntilTheWorkerHasEnded) {
    FXWindow window;
    window.show();
    WaitingAction action(&window);
    action.Run();
    EXPECT_TRUE(action.Running());
    action.Run();
    EXPECT_EQ(action.performed, 1) << "refused while the first one runs";

    action.release = true;
    ASSERT_TRUE(WaitFor([&] { return !action.Running(); }));
    EXPECT_EQ(action.completed, 1);
    // release is still true from the first run, so this worker need not wait. Event_Perform runs
    // within Run, so performed can be checked at once.
    action.Run();
    EXPECT_EQ(action.performed, 2);
    action.release = true;
    ASSERT_TRUE(WaitFor([&] { return !action.Running(); }));
}

TEST_F(ActionTest, ClosingTheWindowCancelsTheWorkAndEndsTheRun) {
    // On the heap because closing deletes it; the QPointer turns null at that moment, which is
    // what the test waits for.
    QPointer<FXWindow> window = new FXWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    WaitingAction action(window);
    action.Run();
    ASSERT_TRUE(action.Running());

    window->Close();
    ASSERT_TRUE(WaitFor([&] { return window.isNull(); })) << "deleted once its worker ended";
    EXPECT_FALSE(action.Running());
    // release was never set, so the worker could end only through the cancel.
    EXPECT_EQ(action.completed, 0) << "a closed window's completion is dropped";
}

TEST_F(ActionTest, AnAnnotationPaletteIsNeverTheTargetWindow) {
    SilentOwner owner;
    FXAnnotationToolList tools;
    FXAnnotationToolsFile toolsFile(QString{});
    auto* palette = new FXAnnotationPalette(owner, tools, toolsFile);
    palette->show();
    WaitingAction action;
    EXPECT_EQ(action.TargetWindow(), nullptr);

    FXWindow window;
    window.show();
    EXPECT_EQ(action.TargetWindow(), &window);
    // Deleted by hand while the owner, tools and file it was given still exist.
    delete palette;
}

TEST_F(ActionTest, AnActionWithoutHandlersIsDisabledShownAndRunsToNothing) {
    PlainAction action;
    EXPECT_FALSE(action.Enabled());
    EXPECT_TRUE(action.Visible());
    action.Run();
    EXPECT_FALSE(action.Running());
}

TEST_F(ActionTest, AFailedPerformLeavesTheActionReadyToRunAgain) {
    FailingAction action;
    EXPECT_THROW(action.Run(), NilObjectException);
    EXPECT_FALSE(action.Running());
    // A run left marked as running would be refused without throwing, and performed would stay at
    // 1.
    EXPECT_THROW(action.Run(), NilObjectException);
    EXPECT_EQ(action.performed, 2);
}

TEST_F(ActionTest, TheTargetIsTheLastActivatedVisibleWindowThatIsNoHelper) {
    FXWindow first;
    FXWindow second;
    first.show();
    second.show();
    PlainAction action;
    const auto activate = [](FXWindow& window) {
        window.activateWindow();
        // Activation arrives as an event, so this waits until the window heads the list. A false
        // return stops the test at its ASSERT.
        return WaitFor([&] { return FXWindow::Windows().value(0) == &window; });
    };
    ASSERT_TRUE(activate(second));
    EXPECT_EQ(action.TargetWindow(), &second);
    // Swapping the two shows that activation decides, not the order in which the windows were made
    // or shown.
    ASSERT_TRUE(activate(first));
    EXPECT_EQ(action.TargetWindow(), &first);

    SilentOwner owner;
    FXAnnotationToolList tools;
    FXAnnotationToolsFile toolsFile(QString{});
    QPointer<FXAnnotationPalette> palette = new FXAnnotationPalette(owner, tools, toolsFile);
    palette->show();
    ASSERT_TRUE(activate(*palette));
    EXPECT_EQ(action.TargetWindow(), &first) << "the palette is skipped";
    first.hide();
    EXPECT_EQ(action.TargetWindow(), &second) << "a hidden window is skipped";
    // The first window is still hidden here: a window given to the constructor is taken without
    // the visibility test.
    EXPECT_EQ(PlainAction(&first).TargetWindow(), &first) << "the action's own window holds";
    delete palette;
}

TEST_F(ActionTest, WithoutAnOpenerADocumentRequestIsOnlyLogged) {
    FXDocumentOpener::OpenViewer(nullptr, nullptr);
    EXPECT_TRUE(services.LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("No viewer to open")));
}
