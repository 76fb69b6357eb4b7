/*
 * Exercises an account on its own: its defaults, the online switch, the polling clock, the
 * notification rules and its behaviour after disposal. The fixture builds a named account that
 * reports to the application, and the test services collect alerts, log lines and application
 * hints for the checks. A recorder added as a monitor shows which change notices the account
 * sends. Cases with many combinations run through tables or bit patterns.
 */
#include "model/FXAccount.h"
#include "model/FXMonitor.h"
#include "model/fax/FXIncomingFax.h"
#include "model/resources/FXSounds.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace {

// Keeps hints and sources in arrival order. Sources are raw pointers that own nothing, so they are
// only good for comparing while the objects live.
class Recorder : public FXMonitor {
public:
    bool ModelChanged(FXObject* source, const QString& hint) override {
        hints << hint;
        sources << source;
        return false;
    }
    QStringList hints;
    QList<FXObject*> sources;
};

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The numbered marks are filled with the account name and the new interval, giving for
        // example "Office now polls every 9".
        services.SetText(QStringLiteral("LoginChangingPollingInterval"),
                         QStringLiteral("~1 now polls every ~2"));
        account->SetName(QStringLiteral("Office"));
        account->SetParentIsApplication(true);
    }
    // Declared before the account, so the services are built first and destroyed last.
    TestServices services;
    std::shared_ptr<FXAccount> account = FXAccount::New();
};

} // namespace

TEST_F(AccountTest, ANewAccountHoldsItsDefaults) {
    const auto fresh = FXAccount::New();
    EXPECT_FALSE(fresh->Online());
    EXPECT_EQ(fresh->PollingInterval(), 1);
    EXPECT_TRUE(fresh->ShowNotifications());
    EXPECT_TRUE(fresh->NotifyWindow());
    EXPECT_FALSE(fresh->NotifyAudible() || fresh->RememberPassword() || fresh->LoginAutomatically() ||
                 fresh->ShowAllUsers() || fresh->Connecting() || fresh->OpenIncomingOnLogin());
    EXPECT_EQ(fresh->DefaultCoverPage(), 0);
    EXPECT_EQ(fresh->LastPoll(), 0);
    EXPECT_TRUE(fresh->Chime().isEmpty() && fresh->SessionID().isEmpty());
    EXPECT_EQ(fresh->IncomingQueue()->Count(), 0);
    EXPECT_EQ(fresh->IncomingQueue()->Parent(), fresh);
    EXPECT_EQ(fresh->OutgoingQueue()->Parent(), fresh);
    EXPECT_TRUE(fresh->Deletable());
    EXPECT_EQ(fresh->Count(), 0);
}

// An enabled limit pulls an interval that reaches it down to one minute less: limit 10 turns 10 or
// 15 into 9 and leaves 9 alone. With limit 1 the result would be 0, so it stays 1, and as nothing
// changed there is no alert.
TEST_F(AccountTest, GoingOnlineKeepsThePollingBelowTheInactivityLimit) {
    const struct {
        bool enabled;
        int limit;
        int before;
        int after;
        bool alert;
    } cases[] = {
        {true, 10, 10, 9, true}, {true, 10, 15, 9, true}, {true, 10, 9, 9, false}, {false, 10, 15, 15, false},
        {true, 5, 5, 4, true},   {true, 2, 3, 1, true},   {true, 1, 1, 1, false}, // never below one minute
    };
    for (const auto& c : cases) {
        const auto fresh = FXAccount::New();
        fresh->SetName(QStringLiteral("Office"));
        fresh->Server()->SetInactivityLimitEnabled(c.enabled);
        fresh->Server()->SetInactivityLimitMinutes(c.limit);
        fresh->SetPollingInterval(c.before);
        // Alerts pile up in the services shared by the rows, so each row compares with the count
        // taken just before going online.
        const qsizetype alerts = services.Alerts().size();
        fresh->SetOnline(true);
        EXPECT_EQ(fresh->PollingInterval(), c.after) << c.limit << " " << c.before;
        ASSERT_EQ(services.Alerts().size(), alerts + (c.alert ? 1 : 0)) << c.limit << " " << c.before;
        if (c.alert) {
            EXPECT_EQ(services.Alerts().last(), QStringLiteral("Office now polls every %1").arg(c.after));
        }
    }
    account->SetPollingInterval(0);
    EXPECT_EQ(account->PollingInterval(), 1);
    account->SetPollingInterval(-5);
    EXPECT_EQ(account->PollingInterval(), 1);
}

TEST_F(AccountTest, TheOnlineSwitchReportsOnlyChanges) {
    Recorder recorder;
    account->AppendMonitor(&recorder);
    account->SetOnline(false);
    EXPECT_TRUE(recorder.hints.isEmpty());
    account->SetOnline(true);
    account->SetOnline(true);
    EXPECT_EQ(recorder.hints, QStringList{QStringLiteral("Online")});
    EXPECT_EQ(recorder.sources, QList<FXObject*>{account.get()});
    EXPECT_EQ(services.ApplicationHints(), QStringList{QStringLiteral("Online")});
    // The account outlives this local recorder, so its address has to be taken off the account
    // before the test ends.
    account->RemoveMonitor(&recorder);
}

TEST_F(AccountTest, GoingOfflineDropsAForgottenPasswordAndEmptiesTheQueues) {
    for (const bool remember : {false, true}) {
        account->SetRememberPassword(remember);
        // Set again in each round, because the first round ends with the password dropped.
        account->User()->SetPassword(QStringLiteral("secret"));
        account->SetSessionID(QStringLiteral("S-1"));
        account->SetOnline(true);
        account->IncomingQueue()->Append(std::make_shared<FXIncomingFax>());
        ASSERT_EQ(account->IncomingQueue()->Count(), 1);
        account->SetOnline(false);
        EXPECT_EQ(account->User()->Password(), remember ? QStringLiteral("secret") : QString());
        EXPECT_EQ(account->SessionID(), QStringLiteral("S-1"));
        EXPECT_EQ(account->IncomingQueue()->Count(), 0);
        EXPECT_EQ(account->OutgoingQueue()->Count(), 0);
    }
}

TEST_F(AccountTest, QueuesAreDueOnceTheIntervalLessTenSecondsHasPassed) {
    // The rows imply 60 ticks a second: one minute is 3600 ticks, less 600 gives 3000, and the
    // queues are due only past that, so 4000 - 1000 is not due and 4001 - 1000 is. Five minutes
    // gives 17400 in the same way.
    const struct {
        int interval;
        qint32 lastPoll;
        qint32 now;
        bool due;
    } cases[] = {
        {1, 1000, 4000, false},
        {1, 1000, 4001, true},
        {5, 0, 17400, false},
        {5, 0, 17401, true},
        {1, 2147483000, -2147481000, true}, // the 32-bit tick count wrapped: 3296 ticks have passed
        {1, 2147483000, -2147483000, false},
    };
    for (const auto& c : cases) {
        account->SetPollingInterval(c.interval);
        account->SetLastPoll(c.lastPoll);
        EXPECT_EQ(account->ShouldUpdateQueuesAt(c.now), c.due)
            << c.interval << " " << c.lastPoll << " " << c.now;
    }
    // The wrapped rows have a "now" below the last poll as plain numbers, yet they must not count
    // as a clock that went backwards.
    EXPECT_TRUE(services.LogLines().isEmpty());

    // A tick count that went backwards is due every time and logged once.
    account->SetLastPoll(5000);
    EXPECT_TRUE(account->ShouldUpdateQueuesAt(100));
    EXPECT_TRUE(account->ShouldUpdateQueuesAt(200));
    EXPECT_EQ(services.LogLines(),
              QStringList{QStringLiteral("polling ticks are odd; now=100, lastpoll=5000")});

    // The last table row left the interval at one minute, so the few ticks between these two calls
    // cannot make the queues due.
    account->SetLastPoll(FXAccount::TickCount());
    EXPECT_FALSE(account->ShouldUpdateQueues());
}

TEST_F(AccountTest, NotificationsNeedARememberedPasswordAndAWayToAnnounce) {
    // Bits 1 and 2 are both required, and at least one of 4 and 8: 3 is inactive, while 7, 11 and
    // 15 are active.
    for (int bits = 0; bits < 16; ++bits) {
        account->SetShowNotifications(bits & 1);
        account->SetRememberPassword(bits & 2);
        account->SetNotifyAudible(bits & 4);
        account->SetNotifyWindow(bits & 8);
        EXPECT_EQ(account->NotificationsActive(), (bits & 3) == 3 && (bits & 12) != 0) << bits;
    }
}

TEST_F(AccountTest, AChimeWithoutItsSoundPlaysNothingAndLogsOnce) {
    account->SetChime(QStringLiteral("Gong"));
    EXPECT_NO_THROW(account->PlayChime(QString()));
    EXPECT_NO_THROW(account->PlayChime(QStringLiteral("gong")));
    EXPECT_NO_THROW(account->PlayChime(QStringLiteral("Kazoo")));
    account->SetChime(QString());
    EXPECT_NO_THROW(account->PlayChime(QString()));
    // Where the sound and an audio output exist, the gong plays and nothing is logged.
    const QStringList logged = services.LogLines();
    // Four calls may add one line at most, and it has to name the gong, so neither the unknown
    // name nor the empty chime may log.
    ASSERT_LE(logged.size(), 1) << logged.join(QLatin1Char('|')).toStdString();
    if (!logged.isEmpty()) {
        EXPECT_TRUE(logged[0].contains(QStringLiteral("Gong")));
    }
}

TEST_F(AccountTest, ADisposedAccountPassesNoNoticesUpward) {
    Recorder onAccount;
    account->AppendMonitor(&onAccount);
    account->Dispose();
    // The queue's change after disposal must not reach the account's monitor, whereas the direct
    // call below still does, though it stops short of the application.
    account->IncomingQueue()->Append(std::make_shared<FXIncomingFax>());
    account->Changed(nullptr, QStringLiteral("Name"));
    EXPECT_EQ(onAccount.hints, QStringList{QStringLiteral("Name")});
    EXPECT_TRUE(services.ApplicationHints().isEmpty());
    EXPECT_FALSE(account->ParentIsApplication());
    account->RemoveMonitor(&onAccount);
}
