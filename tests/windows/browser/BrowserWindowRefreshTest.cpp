#include "BrowserWindowFixture.h"

#include "model/FXAccount.h"
#include "platform/CancelToken.h"

#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

class BrowserWindowRefreshTest : public QueueTest {
protected:
    BrowserWindowRefreshTest() {
        for (const auto& each : {account, second}) {
            each->SetParentIsApplication(true);
            registry.accounts << each;
        }
    }

    std::shared_ptr<FXAccount> second = OnlineAccount();
    BrowserSetup browser{services, session};
};

} // namespace

TEST_F(BrowserWindowRefreshTest, AFailingAccountLeavesTheOthersRefreshedAndTheTimerArmed) {
    FXBrowserWindow& window = browser.Window();
    const struct Case {
        const char* name;
        bool forced;
        int alerts;
    } cases[] = {
        {"timed pass", false, 0},
        {"refresh command", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Due: their last poll lies more than the polling interval back.
        for (const auto& each : {account, second})
            each->SetLastPoll(each->LastPoll() - 4000);
        window.QueueRefreshTimer()->stop();
        const qsizetype alertsBefore = services.Alerts().size();
        simulator.ResetCalls();
        simulator.SetFault(QStringLiteral("cmdGetMyQueueUpdates"),
                           {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
        if (c.forced)
            OnWorker([&] { window.RefreshAllAccounts(); });
        else
            window.QueueRefreshTimer_Action();
        ASSERT_TRUE(WaitFor([&] { return window.QueueRefreshTimer()->isActive(); }, 10000));
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMyQueueUpdates")), 2);
        EXPECT_EQ(window.StaticMessage(), QStringLiteral("CmdGetQueueUpdatesFailedMessage"));
        EXPECT_EQ(services.Alerts().size() - alertsBefore, c.alerts);
        EXPECT_TRUE(account->Online());
        EXPECT_TRUE(second->Online());
        simulator.ClearFaults();
    }
}

TEST_F(BrowserWindowRefreshTest, APassCancelledWhileItReportsAFailureLeavesTheNextPassFree) {
    FXBrowserWindow& window = browser.Window();
    window.QueueRefreshTimer()->stop();
    for (const auto& each : {account, second})
        each->SetLastPoll(each->LastPoll() - 4000);
    simulator.SetFault(QStringLiteral("cmdGetMyQueueUpdates"),
                       {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
    // The window cancels the pass just as it turns to show the failure on the UI thread.
    services.SetLogHook([](const QString& message) {
        if (message.startsWith(QLatin1String("Refreshing the queues of")))
            platform::CancelToken::Current().Cancel();
    });
    window.QueueRefreshTimer_Action();
    ASSERT_TRUE(WaitFor([&] { return !window.WorkersRunning(); }, 10000));
    services.SetLogHook(nullptr);
    EXPECT_FALSE(window.QueueRefreshTimer()->isActive()) << "a cancelled pass arms no next one";

    simulator.ResetCalls();
    for (const auto& each : {account, second})
        each->SetLastPoll(each->LastPoll() - 4000);
    window.QueueRefreshTimer_Action();
    ASSERT_TRUE(WaitFor([&] { return window.QueueRefreshTimer()->isActive(); }, 10000));
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMyQueueUpdates")), 2);
    EXPECT_TRUE(services.LogLines().filter(QStringLiteral("A refresh pass is under way")).isEmpty());
}

TEST_F(BrowserWindowRefreshTest, TheFirstShowingLogsInAutomaticallyAndEveryShowingArmsTheTimer) {
    browser.window = std::make_unique<FXBrowserWindow>();
    FXBrowserWindow& window = *browser.window;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        window.QueueRefreshTimer()->stop();
        window.Show();
        EXPECT_TRUE(window.QueueRefreshTimer()->isActive());
        ASSERT_TRUE(WaitFor([&] { return !window.WorkersRunning(); }, 10000));
        EXPECT_EQ(services.LogLines().filter(QStringLiteral("Process automatic logins")).size(), 1);
        window.close();
    }
}
