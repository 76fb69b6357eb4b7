/*
 * Runs the notifier's poll cycles against a simulated fax server, and checks the poll history
 * alone with made-up times. The fixture keeps accounts, history and a recording host; a timer
 * built over them for one run reads and changes them, so what one run leaves behind meets the
 * next. Steps that run between two cycles arm server faults, change accounts or rewrite the
 * accounts file. The results are read from the host's recorded strings, the simulator's call
 * counts and the log lines. The history tests follow one order: stage a poll, stage its
 * announcements, then commit or discard both.
 */
#include "notify/FXAgentHost.h"
#include "notify/FXAgentTimer.h"
#include "notify/FXNotification.h"
#include "notify/FXNotifierAccounts.h"
#include "notify/FXNotifierPreferences.h"
#include "notify/FXPollHistory.h"

#include "model/FXAccount.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/CredentialStore.h"
#include "platform/UiThread.h"

#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/KeyringEntry.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "support/TestSession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// The program around the poll as a test sees it: what was sounded, shown and presented.
class RecordingHost : public FXAgentHost {
public:
    QString Language() const override { return language; }
    void LoadLanguagesInfo() override {}
    void SetLanguage(const QString& code) override { language = code; }
    void UpdateGMTOffset() override {}
    void PlayChime(const std::shared_ptr<FXAccount>& account) override { chimes << account->Name(); }
    // One call makes one string, so the size of the list counts batches and not faxes. Faxes 5 and
    // 6 announced together for Desk and Front as kind 1 give "Desk 5 1|Front 6 1", while two
    // separate calls would give two entries.
    void Announce(const QList<std::shared_ptr<FXNotification>>& notifications) override {
        QStringList batch;
        // The two-string arg fills %1 and %2 in one pass and the call after it fills %3. The
        // expected strings in the tests have the same form: account name, fax ID, kind.
        for (const auto& notification : notifications)
            batch << QStringLiteral("%1 %2 %3")
                         .arg(notification->Account()->Name(), notification->Fax()->ID().Text())
                         .arg(notification->Kind());
        announced << batch.join(QLatin1Char('|'));
    }
    void PresentError(const std::shared_ptr<FXAccount>& account) override { errors << account->Name(); }

    QString language;
    QStringList chimes;
    QStringList announced;
    QStringList errors;
};

// The simulator with demo data and the poll over the test's accounts, which come from no file.
class AgentTimerTest : public ::testing::Test {
protected:
    // The history's launch lies thirty seconds back. A fax dated ten seconds ago therefore still
    // falls after the launch and is announced, which the restart test builds on.
    AgentTimerTest()
        : simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json")),
          accountsFile(TemporaryHome::Path()),
          history(QDateTime::currentDateTime().addSecs(-30), QDateTime::currentDateTime().addSecs(-60)) {
        platform::UiThread::Attach();
        session.SetTiming({500, 2000, 3000, 500});
    }

    // The list and the caller share one account object, so a step between cycles can still change
    // it, as the error window test does with Front. The order of the calls is the order of the
    // list. An empty password makes the poll look in the keyring.
    std::shared_ptr<FXAccount> AddAccount(const QString& name, const QString& user, const QString& password,
                                          bool audible, bool window) {
        auto account = FXAccount::New();
        account->SetName(name);
        account->Server()->SetAddress(simulator.Host());
        account->Server()->SetPort(simulator.Port());
        account->User()->SetName(user);
        account->User()->SetPassword(password);
        account->SetRememberPassword(true);
        account->SetNotifyAudible(audible);
        account->SetNotifyWindow(window);
        accounts << account;
        return account;
    }

    // Adds an incoming fax for the user and answers its ID.
    int AddIncoming(const QString& owner, const QJsonObject& members = {}) {
        // The defaults make a complete item, and a caller names just what differs. Inserting an
        // existing key replaces its value, and a new key such as Activity is added.
        QJsonObject item{
            {"Owner", owner}, {"Subject", "Invoice"}, {"Date", "2026-12-31 10:00:00"}, {"Pages", 1}};
        for (auto it = members.begin(); it != members.end(); ++it)
            item.insert(it.key(), it.value());
        const QJsonObject added =
            simulator.ChangeQueues({{"incoming", QJsonObject{{"add", QJsonArray{item}}}}});
        // The answer lists the IDs of the added items, and one item was added. Without that list
        // the index is out of bounds, which Qt answers with an undefined value, and the ID becomes
        // 0.
        return added.value("incoming").toArray().at(0).toInt();
    }

    // Runs cycles until the given count has ended; between cycles the step of the cycle that just
    // ended runs, before the next one can start.
    void RunCycles(int count, const std::map<int, std::function<void()>>& afterCycle = {}) {
        // The timer lives for this call alone, and nothing but its construction sets it going. A
        // second call in the same test is a second run of the poll over the same accounts, host
        // and history.
        FXAgentTimer timer(host, preferences, accountsFile, accounts, history, std::chrono::milliseconds(1));
        int ended = 0;
        // The count goes up before the lookup, so the step stored under 1 runs after the first
        // cycle. A step runs inside the signal, which is what lets it arm a fault that the next
        // cycle meets.
        QObject::connect(&timer, &FXAgentTimer::CycleEnded, [&] {
            ++ended;
            if (const auto step = afterCycle.find(ended); step != afterCycle.end())
                step->second();
        });
        // The comparison allows for more cycles having ended than were asked for by the time the
        // condition is looked at. A failure here leaves just this helper, and the calling test
        // goes on to its own checks.
        ASSERT_TRUE(WaitFor([&] { return ended >= count; }, 20000)) << ended << " cycles ended";
    }

    // Members are built in this order and destroyed in reverse, so the services are there before
    // the session, the simulator and the accounts, and go after them. The accounts file and the
    // history are set up in the constructor's initializer list in the same order.
    TestServices services;
    TestSession session;
    FaxServerSimulator simulator;
    RecordingHost host;
    FXNotifierPreferences preferences;
    FXNotifierAccounts accountsFile;
    QList<std::shared_ptr<FXAccount>> accounts;
    FXPollHistory history;
};

TEST_F(AgentTimerTest, TheFourthFailingCycleInARowPresentsTheErrorWindowAndTheNextAnnouncesItsActivity) {
    services.ExpectErrors();
    services.SetText(QStringLiteral("ErrorLoginsDisabled"), QStringLiteral("Logins disabled"));
    AddAccount(QStringLiteral("Desk"), QStringLiteral("demo"), QStringLiteral("demo"), true, true);
    // Polled first in the cycle that presents the error window.
    const auto front = AddAccount(QStringLiteral("Front"), QStringLiteral("reception"),
                                  QStringLiteral("front desk"), false, false);
    const int id = AddIncoming(QStringLiteral("reception"));
    // Desk, which logs in first in every cycle, is turned away; Front is not.
    const auto turnDeskAway = [&] {
        // The fault is used up by a single login, so it hits whichever account logs in first and
        // has to be armed again for every cycle that should fail.
        simulator.SetFault(QStringLiteral("cmdLogin"), {{"result", -17004}, {"times", 1}});
    };
    turnDeskAway();

    std::map<int, std::function<void()>> checks;
    // The cycle number is captured by value because the loop variable is gone when the steps run.
    // The rest is captured by reference and outlives the run.
    for (int cycle = 1; cycle <= 3; ++cycle)
        checks[cycle] = [&, cycle] {
            EXPECT_TRUE(host.errors.isEmpty()) << cycle;
            turnDeskAway();
        };
    // Takes the place of the step that the loop stored for cycle 3. Front has had neither notice
    // switched on until now, so its fax first matters in cycle 4, the one that presents the error
    // window.
    checks[3] = [&] {
        EXPECT_TRUE(host.errors.isEmpty());
        front->SetNotifyWindow(true);
        turnDeskAway();
    };
    // Front is polled in this cycle too, but its fax must not be lost to it: the fax has to remain
    // unannounced here and turn up in cycle 5.
    checks[4] = [&] {
        EXPECT_EQ(host.errors, QStringList({"Desk"}));
        EXPECT_TRUE(host.announced.isEmpty()) << "the error window announces nothing";
        turnDeskAway();
    };
    RunCycles(5, checks);

    EXPECT_EQ(host.errors, QStringList({"Desk"}));
    EXPECT_EQ(host.announced, QStringList({QStringLiteral("Front %1 1").arg(id)}));
    // Desk never gets past its login, so both queries are Front's: one in cycle 4, whose result is
    // not announced, and one in cycle 5, whose result is.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetQueueActivity")), 2);
    // The fault was armed once before the run and again after each of cycles 1 to 4, which makes
    // five refused logins and one log line for each.
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("Logins disabled")).size(), 5);
}

// Six of the seven cycles fail, but never more than three in a row. If the good cycle 4 did not
// clear the count, cycle 5 would be the fourth failure and would present the error window.
TEST_F(AgentTimerTest, AGoodCycleBetweenFailingOnesStartsTheCountAgain) {
    services.ExpectErrors();
    AddAccount(QStringLiteral("Desk"), QStringLiteral("demo"), QStringLiteral("demo"), false, true);
    simulator.SetFault(QStringLiteral("cmdLogin"), {{"result", -17004}, {"times", 3}});
    // Three failing cycles, one good one that clears the count, then three failing ones more.
    RunCycles(7, {{4, [&] {
                       simulator.SetFault(QStringLiteral("cmdLogin"), {{"result", -17004}, {"times", 3}});
                   }}});
    EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(AgentTimerTest, TwoAudibleAccountsSoundOnlyTheFirstOnesChimeAndShowBothInFileOrder) {
    // Quiet logs in as the same user as Front but under the address localhost. As the address is
    // part of the poll key, it counts as an account of its own and not as a second Front.
    AddAccount(QStringLiteral("Desk"), QStringLiteral("demo"), QStringLiteral("demo"), true, true);
    AddAccount(QStringLiteral("Front"), QStringLiteral("reception"), QStringLiteral("front desk"), true,
               true);
    // Only heard, never shown.
    AddAccount(QStringLiteral("Quiet"), QStringLiteral("reception"), QStringLiteral("front desk"), true,
               false)
        ->Server()
        ->SetAddress(QStringLiteral("localhost"));
    const int desk = AddIncoming(QStringLiteral("demo"));
    const int front = AddIncoming(QStringLiteral("reception"));

    RunCycles(1);

    EXPECT_EQ(host.chimes, QStringList({"Desk"}));
    // Both faxes come in one batch, in the order of the accounts. Quiet can list Front's fax as
    // well, but with its window notice off it adds no third part.
    EXPECT_EQ(host.announced, QStringList({QStringLiteral("Desk %1 1|Front %2 1").arg(desk).arg(front)}));
}

TEST_F(AgentTimerTest, AccountsOfOneServerAndUserAnnounceTheirFaxOnce) {
    AddAccount(QStringLiteral("Desk"), QStringLiteral("demo"), QStringLiteral("demo"), false, true);
    AddAccount(QStringLiteral("Desk again"), QStringLiteral("demo"), QStringLiteral("demo"), false, true);
    const int id = AddIncoming(QStringLiteral("demo"));

    RunCycles(1);

    // Both accounts have the same address, port and user and so the same poll key. Each is still
    // queried; it is the announcement that is held back the second time, so the fax appears under
    // the account that comes first.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetQueueActivity")), 2);
    EXPECT_EQ(host.announced, QStringList({QStringLiteral("Desk %1 1").arg(id)}));
}

TEST_F(AgentTimerTest, ARestartAsksFromItsOwnLaunchAndRepeatsNoNotice) {
    AddAccount(QStringLiteral("Desk"), QStringLiteral("demo"), QStringLiteral("demo"), false, true);
    // Arrived a while before the second run started, after the first.
    const qint64 arrived = QDateTime::currentSecsSinceEpoch() - 10;
    // The activity is given in seconds since the epoch. Ten seconds ago is after the first launch,
    // thirty seconds back, and before the second, by more than the three seconds by which query
    // periods overlap.
    const int id = AddIncoming(QStringLiteral("demo"), {{"Activity", double(arrived)}});

    RunCycles(1);
    ASSERT_EQ(host.announced, QStringList({QStringLiteral("Desk %1 1").arg(id)}));

    // The new history knows nothing of the fax announced before. What keeps it from being
    // announced again is the later launch, from which the second run's first query starts.
    history = FXPollHistory(QDateTime::currentDateTime(), QDateTime::currentDateTime().addSecs(-60));
    // The same account objects serve both runs, so they are set offline by hand to make the second
    // run log in afresh.
    for (const auto& account : accounts)
        account->SetOnline(false);
    RunCycles(1);
    // The second query shows that the new run did ask the server, so the missing second notice is
    // not due to a poll that never took place.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetQueueActivity")), 2);
    EXPECT_EQ(host.announced.size(), 1);
}

TEST_F(AgentTimerTest, AnOutgoingFaxThatWasSentIsAnnouncedAsSent) {
    AddAccount(QStringLiteral("Desk"), QStringLiteral("demo"), QStringLiteral("demo"), true, true);
    const QJsonObject sent{{"Owner", "demo"},
                           {"To", "Ann"},
                           {"Subject", "Quote"},
                           {"State", 4},
                           {"Date", "2026-12-31 10:00:00"}};
    // The state of 4 makes this outgoing fax one that was sent, and it is announced as kind 2. The
    // incoming faxes in these tests are announced as kind 1.
    const QJsonObject added = simulator.ChangeQueues({{"outgoing", QJsonObject{{"add", QJsonArray{sent}}}}});
    const int id = added.value("outgoing").toArray().at(0).toInt();

    RunCycles(1);

    EXPECT_EQ(host.announced, QStringList({QStringLiteral("Desk %1 2").arg(id)}));
}

TEST_F(AgentTimerTest, AnAccountWithoutItsPasswordIsNeverLoggedInAndToldOnce) {
    // A user whose password no keyring holds.
    AddAccount(QStringLiteral("Keyless"), QStringLiteral("keyless"), QString(), true, true);
    // One cycle would be enough to show that no login is tried. Three show that the log line about
    // the account is not repeated in each cycle.
    RunCycles(3);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 0);
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("Keyless")).size(), 1)
        << services.LogLines().join('\n').toStdString();
}

TEST_F(AgentTimerTest, ARememberedPasswordIsReadFromTheKeyringOnThePollsWorker) {
    if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
        GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
    // The entry supplies the user name, so it must exist before the simulator is told of that
    // user. The same password goes into both, and the account itself is given none, which leaves
    // the keyring as its one source.
    const KeyringEntry kept(simulator.Host(), QStringLiteral("kept"));
    ASSERT_TRUE(kept.Stored()) << kept.Error().toStdString();
    const QString user = kept.User();
    simulator.MergeData({{"users", QJsonObject{{user, QJsonObject{{"password", "kept"}}}}}});
    AddAccount(QStringLiteral("Desk"), user, QString(), true, true);
    RunCycles(1);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 1);
    // A login alone could also come from an account with an empty password, so the log must not
    // say that the keyring holds none.
    EXPECT_TRUE(services.LogLines().filter(QStringLiteral("holds no password")).isEmpty());
}

TEST_F(AgentTimerTest, ARefusedLoginShowsTheErrorWindowOnceAndWaitsForTheAccountsFileToChange) {
    // No account is added in memory here: the poll takes Desk from the accounts file, and that is
    // why rewriting the file can bring in a new password.
    services.ExpectErrors();
    // A user of this process only, whose keyring entry no other test makes or changes.
    const QString user = QStringLiteral("refused%1").arg(QCoreApplication::applicationPid());
    simulator.MergeData({{"users", QJsonObject{{user, QJsonObject{{"password", "demo"}}}}}});
    // The older form of a password in the accounts file: each character one code further on.
    const auto writeAccounts = [&](const QString& password) {
        QString shifted;
        // The text "demo" is written as "efnp" and "wrong" as "xspoh"; reading the file has to
        // shift each character back by one.
        for (const QChar c : password)
            shifted += QChar(c.unicode() + 1);
        // Truncating drops the former content, whatever its length. The file is closed when the
        // lambda ends, so the whole text is on disk before the next cycle can read it.
        QFile out(accountsFile.File());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<logins version=\"1.1\">"
                                 "<login name=\"Desk\"><user name=\"%1\" password=\"%2\"/>"
                                 "<server address=\"http://%3:%4/RPC2\"/><rememberpassword>true"
                                 "</rememberpassword><notifywindow>true</notifywindow></login></logins>\n")
                      .arg(user, shifted, simulator.Host())
                      .arg(simulator.Port())
                      .toUtf8());
    };
    writeAccounts(QStringLiteral("wrong"));
    const int id = AddIncoming(user);

    // Cycle 1 is refused, and cycles 2 to 4 must not try again, so the login count stays at 1. The
    // file changes after cycle 4, which leaves cycles 5 and 6 to notice it, log in and announce
    // the fax.
    RunCycles(6, {{3,
                   [&] {
                       // A refused login shows the window without waiting for a fourth failing
                       // cycle, as disabled logins do.
                       EXPECT_EQ(host.errors, QStringList({"Desk"})) << "at once";
                       EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 1);
                   }},
                  {4, [&] {
                       EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 1);
                       writeAccounts(QStringLiteral("demo"));
                   }}});

    EXPECT_EQ(host.errors, QStringList({"Desk"}));
    // One login was refused with the first password and one accepted with the second. An account
    // that is logged in and stays so needs no third.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 2);
    EXPECT_EQ(host.announced, QStringList({QStringLiteral("Desk %1 1").arg(id)}));
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("refused the login of Desk")).size(), 1)
        << services.LogLines().join('\n').toStdString();
}

TEST_F(AgentTimerTest, ARefusedLoginIsTriedAgainOnceItsKeyringEntryChanges) {
    if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
        GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
    services.ExpectErrors();
    const KeyringEntry entry(simulator.Host(), QStringLiteral("wrong"));
    ASSERT_TRUE(entry.Stored()) << entry.Error().toStdString();
    // The simulator expects "kept" while the keyring holds "wrong", so the first login is refused
    // although a password was found.
    simulator.MergeData({{"users", QJsonObject{{entry.User(), QJsonObject{{"password", "kept"}}}}}});
    AddAccount(QStringLiteral("Desk"), entry.User(), QString(), true, true);

    // After three cycles there has still been just one login. Storing the right password then
    // changes the entry, and cycles 4 and 5 are left for the second login.
    RunCycles(5, {{3, [&] {
                       EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 1);
                       EXPECT_TRUE(OnWorker([&] {
                           return platform::CredentialStore::Store(simulator.Host(), entry.User(),
                                                                   QStringLiteral("kept"), nullptr);
                       }));
                   }}});

    EXPECT_EQ(host.errors, QStringList({"Desk"}));
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 2);
    // The refused login leads to no query, so this one query shows that the second login was
    // accepted.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetQueueActivity")), 1);
}

struct QueryFault {
    const char* name;
    QJsonObject fault;
};

// The activity query goes wrong once; the fax that came just after the last poll is still
// announced, on the attempt that follows or in the next cycle.
class AgentTimerFaultTest : public AgentTimerTest, public ::testing::WithParamInterface<QueryFault> {};

// The fax is dated 0.2 seconds after the launch, which lies some thirty seconds back. If a failed
// query counted as a poll, the next period would begin near the present and miss the fax, so the
// last poll may move on just when a query succeeds.
TEST_P(AgentTimerFaultTest, AFaxJustAfterTheLastPollIsAnnouncedWhenTheQueryHadToBeAskedAgain) {
    services.ExpectErrors();
    // The attempt after a failed one comes a while later than the period's margin.
    session.SetTiming({500, 2000, 10000, 3500});
    AddAccount(QStringLiteral("Desk"), QStringLiteral("demo"), QStringLiteral("demo"), false, true);
    // Milliseconds keep the fraction of the launch time. With a launch at 100.9 the fax is dated
    // 101.1; cut to whole seconds it would be 100.2, before the launch, and would not be due for a
    // notice.
    const double sinceLaunch = double(history.LaunchTime().toMSecsSinceEpoch()) / 1000.0;
    const int id = AddIncoming(QStringLiteral("demo"), {{"Activity", sinceLaunch + 0.2}});
    // The parameter is constant and is therefore copied. Limiting the fault to one query here lets
    // the table say just how the answer goes wrong.
    QJsonObject fault = GetParam().fault;
    fault.insert("times", 1);
    simulator.SetFault(QStringLiteral("cmdGetQueueActivity"), fault);

    RunCycles(2);

    EXPECT_EQ(host.announced, QStringList({QStringLiteral("Desk %1 1").arg(id)}));
}

const QueryFault kQueryFaults[] = {
    {"Dropped", {{"drop", true}}},
    {"Empty", {{"empty", true}}},
    {"Silent", {{"silent", true}}},
    {"Delayed", {{"delay", 2}}},
    {"WithoutTheIncomingList", {{"missing", QJsonArray{"InQueueURI"}}}},
};

// GoogleTest takes letters, digits and underscores in these names and wants each to be unique,
// which a new row in the table has to respect.
INSTANTIATE_TEST_SUITE_P(Faults, AgentTimerFaultTest, ::testing::ValuesIn(kQueryFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// An interval of 1 minute gives 60 - 10 = 50 seconds: exactly 50 is not yet due, 50.5 is. For 5
// minutes the limit is 290, so 50.5 is not due there, which shows that the account's own interval
// counts.
TEST(PollHistoryTest, AnAccountIsDueOnceMoreThanItsIntervalLessTenSecondsHasPassed) {
    TestServices services;
    const QDateTime launch = QDateTime::currentDateTime();
    const struct {
        int interval;
        double seconds;
        bool due;
    } cases[] = {
        {1, 50, false}, {1, 50.5, true}, {5, 290, false}, {5, 291, true}, {5, 50.5, false},
    };
    for (const auto& c : cases) {
        FXPollHistory history(launch);
        auto account = FXAccount::New();
        account->SetPollingInterval(c.interval);
        const QDateTime start = launch.addSecs(100);
        history.StagePoll(*account, start);
        // Until the commit the last poll is still the launch, so a poll that fails halfway leaves
        // no trace in the history.
        EXPECT_EQ(history.LastPoll(*account), launch) << "staged only";
        history.Commit(start.addSecs(1));
        // The time is counted from the start of the poll and not from its commit a second later.
        // Counted from the commit, 50.5 seconds would be 49.5 and the account would not be due.
        EXPECT_EQ(history.ShouldPoll(*account, start.addMSecs(qint64(c.seconds * 1000))), c.due)
            << c.interval << ' ' << c.seconds;
        EXPECT_EQ(history.LastPoll(*account), start);
    }
}

TEST(PollHistoryTest, TheKeyIsTheServersAddressPortAndUserAndOutlivesItsNames) {
    TestServices services;
    const auto first = FXAccount::New();
    first->Server()->SetAddress(QStringLiteral("ab"));
    first->User()->SetName(QStringLiteral("c"));
    const auto second = FXAccount::New();
    second->Server()->SetAddress(QStringLiteral("a"));
    second->User()->SetName(QStringLiteral("bc"));
    // Joined without a separator, both address and user would read "abc" and two different
    // accounts would share one history. The key has to keep its parts apart.
    EXPECT_NE(FXPollHistory::PollKey(*first), FXPollHistory::PollKey(*second));

    const QString key = FXPollHistory::PollKey(*first);
    first->Server()->SetName(QStringLiteral("Reported by the server"));
    first->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(FXPollHistory::PollKey(*first), key);
    first->Server()->SetPort(first->Server()->Port() + 1);
    EXPECT_NE(FXPollHistory::PollKey(*first), key);
}

// Each poll of one account: when it began (seconds after the launch), the faxes its query
// listed and those of them announced; a poll not committed is discarded. Each commits a second
// after it began.
TEST(PollHistoryTest, AListedFaxIsAnnouncedOnceAndForgottenOnceNoLaterQueryCanListItAgain) {
    TestServices services;
    const QDateTime launch = QDateTime::currentDateTime();
    FXPollHistory history(launch);
    const auto account = FXAccount::New();
    // Fax 2 is listed at 0 and again at 10, but announced just once. Fax 3, last listed at 13, is
    // forgotten by the commit of the poll at 20, so at 21 it is announced once more. The poll at
    // 40 is discarded, and fax 4 is therefore announced again at 41.
    const struct {
        int start;
        QList<int> listed;
        QList<int> announced;
        bool committed = true;
    } polls[] = {
        {0, {1, 2}, {1, 2}},
        // The periods overlap by the queries' margin.
        {10, {2, 3}, {3}},
        {12, {}, {}},
        // From 12 on, the period begins at 9 at the earliest.
        {13, {3}, {}},
        // From 20 on it begins after 17, after the last listing of every fax: one listed again
        // is activity anew.
        {20, {}, {}},
        {21, {1, 2, 3}, {1, 2, 3}},
        {40, {4}, {4}, false},
        {41, {4}, {4}},
    };
    for (const auto& poll : polls) {
        const QDateTime start = launch.addSecs(poll.start);
        history.StagePoll(*account, start);
        QList<int> announced;
        for (const int id : poll.listed) {
            FXIncomingFax fax;
            fax.SetID(FXFaxID(id));
            // The call both asks and records: it answers true for a fax not yet announced for this
            // account and stages it, to be kept by the commit or dropped by the discard.
            if (history.StageAnnouncement(*account, fax, 1))
                announced << id;
        }
        EXPECT_EQ(announced, poll.announced) << "the poll at " << poll.start;
        if (poll.committed)
            history.Commit(start.addSecs(1));
        else
            history.Discard();
    }
}

} // namespace
