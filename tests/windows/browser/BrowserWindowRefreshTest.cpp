/*
 * Runs the window's queue refresh against a simulator that fails, stalls or stops, and checks that
 * the window recovers and the client's queues end up like the server's. One fixture has two
 * accounts and looks at alerts, the status message and the refresh timer; the other has one
 * account and compares fax IDs on both sides. A timed pass starts at QueueRefreshTimer_Action,
 * while the refresh command is played by RefreshAllAccounts on a worker. Where a test waits for a
 * pass by the timer, it stops the timer first, so that an active timer means the pass has armed it
 * again.
 */
#include "BrowserWindowFixture.h"

#include "model/FXAccount.h"
#include "model/fax/FXFax.h"
#include "platform/CancelToken.h"
#include "platform/WorkerThread.h"
#include "rpc/FXAccountRequests.h"

#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <QJsonArray>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class BrowserWindowRefreshTest : public QueueTest {
protected:
    // The member second is made before this body runs, so both accounts can be registered here,
    // before a test opens the window.
    BrowserWindowRefreshTest() {
        for (const auto& each : {account, second}) {
            each->SetParentIsApplication(true);
            registry.accounts << each;
        }
    }

    std::shared_ptr<FXAccount> second = OnlineAccount();
    BrowserSetup browser{services, session};
};

// One account whose queues the window refreshes, as the demo user's are.
class RefreshConvergenceTest : public QueueTest {
protected:
    // Client and server start out alike, with fax 1 incoming and fax 7 outgoing.
    RefreshConvergenceTest() {
        account->SetParentIsApplication(true);
        registry.accounts << account;
        SetQueues({Incoming(1, QStringLiteral("First"))}, {Outgoing(7, QStringLiteral("Seventh"))});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        // Opened here on the test's own thread, because Pass() calls Window() on a worker and must
        // find the window already made.
        browser.Window();
    }

    // A refresh pass of the window over the account, as the refresh command runs it.
    void Pass() {
        OnWorker([&] { browser.Window().RefreshAllAccounts(); });
    }

    // The demo user's items of a queue on the server, by ID.
    QSet<int> ServerIDs(const QString& queue) const {
        // Items of other owners are left out, as the account's queues are compared with the demo
        // user's share of the server's list.
        QSet<int> ids;
        for (const auto& item : ServerQueues().value(queue).toArray()) {
            if (item.toObject().value(QStringLiteral("Owner")).toString() == QLatin1String("demo"))
                ids.insert(item.toObject().value(QStringLiteral("ID")).toInt());
        }
        return ids;
    }
    // Gives a set, so the order of the queue plays no part in the comparison. The cast relies on
    // the queue's items being faxes.
    static QSet<int> ClientIDs(const FXFaxQueue& queue) {
        QSet<int> ids;
        for (int index = 0; index < queue.Count(); ++index)
            ids.insert(int(std::static_pointer_cast<FXFax>(queue.Item(index))->ID().Value()));
        return ids;
    }
    void ExpectTheServersLists() const {
        EXPECT_EQ(ClientIDs(*account->IncomingQueue()), ServerIDs(QStringLiteral("incoming")));
        EXPECT_EQ(ClientIDs(*account->OutgoingQueue()), ServerIDs(QStringLiteral("outgoing")));
    }

    BrowserSetup browser{services, session};
};

// Limits a fault to one use, so that a later call to the same step goes through. The fault is
// taken by value, which leaves the caller's object unchanged.
QJsonObject Once(QJsonObject fault) {
    fault[QStringLiteral("times")] = 1;
    return fault;
}

} // namespace

TEST_F(BrowserWindowRefreshTest, AFailingAccountLeavesTheOthersRefreshedAndTheTimerArmed) {
    FXBrowserWindow& window = browser.Window();
    // Both kinds of pass must set the status message; the one the user asked for also raises an
    // alert.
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
        // Alerts pile up over the cases, so just the difference is compared.
        const qsizetype alertsBefore = services.Alerts().size();
        simulator.ResetCalls();
        // One use for two accounts: the update of one fails and that of the other succeeds. The
        // test does not depend on which of them comes first.
        simulator.SetFault(QStringLiteral("cmdGetMyQueueUpdates"),
                           {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
        if (c.forced)
            OnWorker([&] { window.RefreshAllAccounts(); });
        else
            window.QueueRefreshTimer_Action();
        ASSERT_TRUE(WaitFor([&] { return window.QueueRefreshTimer()->isActive(); }, 10000));
        // One call for each account: the failure neither ends the pass early nor causes a second
        // try.
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMyQueueUpdates")), 2);
        EXPECT_EQ(window.StaticMessage(), QStringLiteral("CmdGetQueueUpdatesFailedMessage"));
        EXPECT_EQ(services.Alerts().size() - alertsBefore, c.alerts);
        // An error in the server's reply does not take an account offline, unlike the loss of the
        // server in the next test.
        EXPECT_TRUE(account->Online());
        EXPECT_TRUE(second->Online());
        simulator.ClearFaults();
    }
}

TEST_F(BrowserWindowRefreshTest, ARefreshThatLosesTheServerSaysSoOnce) {
    FXBrowserWindow& window = browser.Window();
    // The window puts the server's name in place of ~1, so a server called X gives "Lost X".
    services.SetText(QStringLiteral("BrowserAccountLost"), QStringLiteral("Lost ~1"));
    const QString server = account->Server()->Name();
    // Both alerts can then be expected to have the same text.
    ASSERT_EQ(second->Server()->Name(), server) << "both accounts are on the one simulator";
    const qsizetype alertsBefore = services.Alerts().size();
    simulator.Stop();
    // Two timed passes: the second finds the accounts offline and says nothing more.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& each : {account, second})
            each->SetLastPoll(each->LastPoll() - 4000);
        window.QueueRefreshTimer()->stop();
        window.QueueRefreshTimer_Action();
        // The timer must be armed again even when the pass has found no account online.
        ASSERT_TRUE(WaitFor([&] { return window.QueueRefreshTimer()->isActive(); }, 20000)) << pass;
    }
    EXPECT_FALSE(account->Online());
    EXPECT_FALSE(second->Online());
    EXPECT_EQ(window.StaticMessage(), QStringLiteral("Lost ") + server);
    // Two passes over two accounts give two alerts, not four, since the second pass adds none.
    // These are timed passes, so a lost server raises an alert even where a failed update does
    // not.
    EXPECT_EQ(services.Alerts().mid(alertsBefore), QStringList(2, QStringLiteral("Lost ") + server))
        << "once for each account";
}

// A failure the server gave no number, such as a list cut short, says what went wrong and
// names no "error 0".
TEST_F(BrowserWindowRefreshTest, ARefreshThatFailsWithoutAServerErrorTellsItsOwnMessage) {
    FXBrowserWindow& window = browser.Window();
    window.QueueRefreshTimer()->stop();
    const qsizetype alertsBefore = services.Alerts().size();
    // The fault cuts short one incoming list, so one of the two accounts fails and a single alert
    // is expected.
    simulator.SetFault(QStringLiteral("file:incoming"), Once({{QStringLiteral("truncate"), true}}));
    OnWorker([&] { window.RefreshAllAccounts(); });
    ASSERT_TRUE(WaitFor([&] { return window.QueueRefreshTimer()->isActive(); }, 10000));
    ASSERT_EQ(services.Alerts().size() - alertsBefore, 1);
    EXPECT_EQ(services.Alerts().last(), QStringLiteral("No complete reply from the file channel"));
    simulator.ClearFaults();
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
        // The hook runs while the pass logs its failure, so the current token is that of the pass
        // itself.
        if (message.startsWith(QLatin1String("Refreshing the queues of")))
            platform::CancelToken::Current().Cancel();
    });
    window.QueueRefreshTimer_Action();
    // Waits for the workers and not for the timer, because a cancelled pass leaves the timer
    // stopped.
    ASSERT_TRUE(WaitFor([&] { return !window.WorkersRunning(); }, 10000));
    // Removed before the second pass, which would otherwise be open to the same cancelling.
    services.SetLogHook(nullptr);
    EXPECT_FALSE(window.QueueRefreshTimer()->isActive()) << "a cancelled pass arms no next one";

    // The count of 2 below then belongs to the second pass alone, one call for each account.
    simulator.ResetCalls();
    for (const auto& each : {account, second})
        each->SetLastPoll(each->LastPoll() - 4000);
    window.QueueRefreshTimer_Action();
    ASSERT_TRUE(WaitFor([&] { return window.QueueRefreshTimer()->isActive(); }, 10000));
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMyQueueUpdates")), 2);
    // This line in the log would mean that the cancelled pass still counted as running and kept
    // the next one out.
    EXPECT_TRUE(services.LogLines().filter(QStringLiteral("A refresh pass is under way")).isEmpty());
}

TEST_F(BrowserWindowRefreshTest, TheFirstShowingLogsInAutomaticallyAndEveryShowingArmsTheTimer) {
    // Made directly because browser.Window() would show it at once, before the timer can be
    // stopped. It is kept in browser.window, so the fixture still deletes it.
    browser.window = std::make_unique<FXBrowserWindow>(session);
    FXBrowserWindow& window = *browser.window;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        window.QueueRefreshTimer()->stop();
        window.Show();
        EXPECT_TRUE(window.QueueRefreshTimer()->isActive());
        ASSERT_TRUE(WaitFor([&] { return !window.WorkersRunning(); }, 10000));
        // The log covers both showings, so a count of 1 after the second means that it did not
        // repeat the logins.
        EXPECT_EQ(services.LogLines().filter(QStringLiteral("Process automatic logins")).size(), 1);
        window.close();
    }
}

// The first pass meets one fault, the second none. What the first pass lists is left open; after
// the second, both queues must match the server's, so an update whose lists failed to arrive must
// not count as received.
TEST_F(RefreshConvergenceTest, AFaxThatArrivesDuringAFaultedPassIsListedByTheNextPass) {
    // Stalled lists give up soon; a reply that comes late still comes within the retry window.
    session.SetStallLimit(500);
    const QString update = QStringLiteral("cmdGetMyQueueUpdates");
    const QString incoming = QStringLiteral("file:incoming");
    const QString outgoing = QStringLiteral("file:outgoing");
    // Makes a fax for the demo user come in when the simulator reaches the step this is set on.
    const QJsonObject arrives{{QStringLiteral("receive"), QStringLiteral("demo")}};
    const struct Case {
        const char* name;
        // The faulted step and its switches; the fax arrives at it when arrivesThere, else as
        // the pass's request comes in.
        QString step;
        QJsonObject fault;
        bool arrivesThere;
    } cases[] = {
        {"the request answered later than one attempt", update, {{QStringLiteral("delay"), 1.2}}, true},
        {"the request answered with an error page", update, {{QStringLiteral("http_status"), 500}}, true},
        {"the incoming list stalled", incoming, {{QStringLiteral("stall"), 10}}, false},
        {"the incoming list cut short", incoming, {{QStringLiteral("truncate"), true}}, false},
        {"the incoming list late", incoming, {{QStringLiteral("delay"), 0.2}}, true},
        {"the outgoing list stalled", outgoing, {{QStringLiteral("stall"), 10}}, false},
        {"the outgoing list stalled as the fax arrives", outgoing, {{QStringLiteral("stall"), 10}}, true},
        {"the outgoing list cut short", outgoing, {{QStringLiteral("truncate"), true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the server, so its list grows from case to case: the first goes from 1
        // fax to 2, the second from 2 to 3.
        const qsizetype before = ServerIDs(QStringLiteral("incoming")).size();
        QJsonObject fault = c.fault;
        // The arrival either joins the case's own fault or is set on the update request. In the
        // cases that set it apart, the faulted step is a list, so the two faults set below are on
        // different steps.
        if (c.arrivesThere)
            fault[QStringLiteral("receive")] = QStringLiteral("demo");
        else
            simulator.SetFault(update, Once(arrives));
        simulator.SetFault(c.step, Once(fault));
        Pass();
        // Drops any fault the first pass did not reach, so that the second runs undisturbed.
        simulator.ClearFaults();
        // Without an arrival on the server, matching lists would prove nothing.
        ASSERT_EQ(ServerIDs(QStringLiteral("incoming")).size(), before + 1) << "the fax arrived";
        ASSERT_TRUE(account->Online());
        Pass();
        ExpectTheServersLists();
    }
}

TEST_F(RefreshConvergenceTest, AnUpdateDuringALoadIsNotUndoneByTheLoadsOlderList) {
    // The load's incoming list comes late; an update runs meanwhile and a fax arrives at it.
    simulator.SetFault(QStringLiteral("file:incoming"), Once({{QStringLiteral("delay"), 1.5}}));
    simulator.SetFault(QStringLiteral("cmdGetMyQueueUpdates"),
                       Once({{QStringLiteral("receive"), QStringLiteral("demo")}}));
    // The fixture's own load has asked for the incoming list too; forgetting that request keeps
    // listAsked from being true too early.
    simulator.ResetCalls();
    platform::WorkerThread load([&] { FXAccountRequests(account).GetQueueItems(); });
    load.Start();
    // True once the load has asked for its incoming list. The reply is still held back then, so an
    // update started now overlaps with the load.
    const auto listAsked = [&] {
        for (const auto& request : simulator.Requests()) {
            if (request.toObject()
                    .value(QStringLiteral("path"))
                    .toString()
                    .endsWith(QLatin1String("/incoming")))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(WaitFor(listAsked, 20000));
    // The load's notices reach the UI thread while the update runs.
    OnWorkerWhileLooping([&] { FXAccountRequests(account).GetQueueUpdates(); });
    ASSERT_TRUE(load.WaitForEnd(std::chrono::seconds(20)));
    ASSERT_FALSE(load.Failure());
    Pass();
    ExpectTheServersLists();
    // Fax 1 and the one that arrived. Equal lists alone would also fit a run in which no fax came
    // in.
    EXPECT_EQ(ClientIDs(*account->IncomingQueue()).size(), 2);
}
