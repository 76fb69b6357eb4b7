/*
 * Switches an account online and offline from a worker thread and checks that the monitor calls
 * and the alert arrive on the thread attached as the UI thread. The listener records each hint and
 * its thread, and TestServices records the alert.
 */
#include "model/FXAccount.h"
#include "model/FXMonitor.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace {

class UiListener : public FXMonitor {
public:
    bool ModelChanged(FXObject*, const QString& hint) override {
        hints << hint;
        // Once false this stays false, so a single call on a wrong thread is enough to fail the
        // test.
        onUiThread = onUiThread && platform::UiThread::IsCurrent();
        return false;
    }
    QStringList hints;
    bool onUiThread = true;
};

// Logs an account in and out the way a command does.
void SwitchOnlineAndBack(FXAccount& account) {
    account.SetOnline(true);
    account.SetOnline(false);
}

} // namespace

TEST(AccountFromAWorker, ItsNoticesAndAlertReachTheUiThread) {
    platform::UiThread::Attach();
    TestServices services;
    services.SetText(QStringLiteral("LoginChangingPollingInterval"), QStringLiteral("~1: ~2"));
    const auto account = FXAccount::New();
    account->SetName(QStringLiteral("Office"));
    account->SetPollingInterval(10);
    UiListener listener;
    account->AppendMonitor(&listener);

    platform::WorkerThread switcher([&account] { SwitchOnlineAndBack(*account); });
    switcher.Start();
    ASSERT_TRUE(WaitFor([&] { return switcher.IsFinished(); }));
    switcher.WaitForEnd();
    EXPECT_FALSE(switcher.Failure());
    EXPECT_EQ(listener.hints, (QStringList{QStringLiteral("Online"), QStringLiteral("Online")}));
    EXPECT_TRUE(listener.onUiThread);
    EXPECT_EQ(services.Alerts(), QStringList{QStringLiteral("Office: 4")});
    EXPECT_TRUE(services.AlertsOnUiThread());
    // The account keeps a pointer to the listener, which as the later local is destroyed first.
    account->RemoveMonitor(&listener);
}
