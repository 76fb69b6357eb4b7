/*
 * Checks what becomes of the inspector's steps, work done on a worker with an end that runs in the
 * window, when the target changes meanwhile. An ordinary step is cancelled and its end never runs.
 * A step between Hold and Release makes the target change wait instead. Both tests use a real
 * settings request to the simulator and a flag set at its end.
 */
#include "model/FXAccount.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXContactGroup.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/SessionFixture.h"
#include "support/EventWait.h"
#include "support/TestApplication.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

// The inspector's steps against the simulator's demo account.
class InspectorSteps : public SessionTest {
protected:
    InspectorSteps() : account(OnlineAccount()) { services.SetPreferences(&preferences); }
    ~InspectorSteps() override { FXWindow::Delete(FXInspectorWindow::Existing()); }

    // Fetches the user's settings, as the account pane does.
    void RunSettingsStep(std::function<void()> completed) {
        // The lambda holds its own pointer to the account, which keeps it alive on the worker
        // whatever the window shows by then.
        inspector->Steps().Run([account = account] { FXAccountRequests(account).GetSettings(); },
                               [completed](std::exception_ptr failure) {
                                   // Raised before completed is called, so a failed request cannot
                                   // pass for a finished step.
                                   FXWorker::Raise(failure);
                                   completed();
                               });
    }

    FXPreferences preferences;
    TestApplication application;
    std::shared_ptr<FXAccount> account;
    FXInspectorWindow* inspector = FXInspectorWindow::Instance(session);
};

TEST_F(InspectorSteps, AStepOvertakenByATargetChangeIsDroppedAndCancelled) {
    simulator.SetFault(QStringLiteral("cmdGetMySettings"), {{"delay", 20}});
    inspector->SetTarget(nullptr, account);
    // The number grows with a target change, which tells a step begun earlier from the current
    // ones.
    const int number = inspector->Steps().Number();
    bool completed = false;
    RunSettingsStep([&] { completed = true; });
    ASSERT_TRUE(WaitFor([&] { return Methods().contains(QStringLiteral("cmdGetMySettings")); }, 10000));

    inspector->SetTarget(nullptr, nullptr);
    EXPECT_GT(inspector->Steps().Number(), number);
    // Long before the server's reply would come.
    ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));
    EXPECT_FALSE(completed);
}

TEST_F(InspectorSteps, ATargetChangeDuringAnApplyStepWaitsForIt) {
    // The step's end comes through the event loop, which runs only in the wait below.
    auto group = std::make_shared<FXContactGroup>();
    inspector->SetTarget(nullptr, group);
    inspector->Control<QLineEdit>(QStringLiteral("GroupNameField"))->setText(QStringLiteral("Edited"));
    ASSERT_TRUE(inspector->InspectorApply()->isEnabled());
    bool applied = false;
    // Held before the step starts, since the target changes below would otherwise drop it. The
    // release belongs in the step's end.
    inspector->Steps().Hold();
    RunSettingsStep([&] {
        applied = true;
        inspector->Steps().Release();
    });
    EXPECT_FALSE(inspector->Tabs(FXInspectorWindow::kGroupPanel)->isEnabled());
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());

    // Two changes meanwhile: only the newest is made, after the step.
    inspector->SetTarget(nullptr, std::make_shared<FXContactGroup>());
    inspector->SetTarget(nullptr, account);
    // The group stays the target, edits and all, until the release.
    EXPECT_EQ(inspector->Target(), group);
    // The flag is set before the release, but both happen in one call, so the wait cannot end
    // between them.
    ASSERT_TRUE(WaitFor([&] { return applied; }, 10000));
    EXPECT_EQ(inspector->Target(), account);
    EXPECT_EQ(inspector->ShownPanel(), FXInspectorWindow::kAccountPanel);
    EXPECT_TRUE(inspector->Tabs(FXInspectorWindow::kGroupPanel)->isEnabled());
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
}
