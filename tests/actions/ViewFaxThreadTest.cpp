/*
 * Checks how a request to show a fax, given as account name, queue name and fax ID, ends in an
 * open viewer or in a dialog that says why not. The fixture's Request runs one FXViewFaxThread on
 * a worker, and the tests then read the recorded viewers, the dialogs and the simulator's calls.
 * The tests in the middle cover accounts that are offline, need a password or are already logging
 * in. The last two drive FXViewFaxQueue, which serves many requests one after another and must end
 * cleanly when it is destroyed.
 */
#include "QueueActionFixture.h"
#include "actions/FXViewFaxQueue.h"
#include "actions/FXViewFaxThread.h"
#include "platform/WorkerThread.h"
#include "rpc/workers/FXLoginThread.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <functional>
#include <optional>

namespace {

// A request to show a fax, as it comes from outside the main window, against the fixture's
// account and its server.
class ViewFaxRequests : public QueueActions {
protected:
    ViewFaxRequests() {
        services.SetText(QStringLiteral("OKButton"), QStringLiteral("OK"));
        // The titles equal their keys. The messages below add ~1, which is replaced by the
        // account's name or the fax's ID, as in "ViewFaxFaxDoesntExistMessage 99".
        for (const char* key : {"ViewFaxFaxNotFound", "ViewFaxAccountNotOnline"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        for (const char* key : {"ViewFaxAccountDoesntExistMessage", "ViewFaxFaxDoesntExistMessage",
                                "ViewFaxAccountNotOnlineMessage"})
            services.SetText(QLatin1String(key), QLatin1String(key) + QStringLiteral(" ~1"));
        dataFolder = TemporaryHome::Path() + QStringLiteral("/Data");
        QDir().mkpath(dataFolder);
        // Requests name their account, and this list is where the name is looked up. Tests with an
        // account of their own replace the list.
        registry.accounts = {account};
    }

    // Runs the request with the marker of a pending request in place; the marker is gone
    // afterwards whatever came of it.
    void Request(const QString& accountName, const QString& queue, int id) {
        // The marker is created first, so that its absence at the end proves the request removed
        // it. Questions and calls are cleared as well, so what a caller reads afterwards belongs
        // to this request. Viewers and password dialogs are not cleared; a test that loops must do
        // that itself.
        const QString marker = dataFolder + QStringLiteral("/~ViewFax");
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Closed before the request runs, because some platforms refuse to delete an open file.
        file.close();
        prompts.questions.clear();
        simulator.ResetCalls();
        FXViewFaxThread thread(accountName, queue, FXFaxID(id), dataFolder, &browser, session);
        OnWorker([&] { thread.Run(); });
        EXPECT_FALSE(QFile::exists(marker));
    }

    // The one dialog the request showed, as "message | explanation".
    QString Dialog() const {
        // With no dialog, or more than one, the text returned matches no expected one, so the
        // caller's comparison fails and shows the count. It also avoids reading the first entry of
        // an empty list.
        if (prompts.questions.size() != 1)
            return QStringLiteral("%1 dialogs").arg(prompts.questions.size());
        const FXQuestion& question = prompts.questions.first();
        EXPECT_EQ(question.actionButton, QStringLiteral("OK"));
        EXPECT_TRUE(question.cancelButton.isEmpty());
        EXPECT_TRUE(question.alternateButton.isEmpty());
        return question.message + QStringLiteral(" | ") + question.explanation;
    }

    RecordingOpener opener;
    QString dataFolder;
};

} // namespace

// Names of accounts and queues match in any letter case. A fax the account already lists opens
// without asking the server, and one that isn't found costs a single queue update before the
// request gives up.
TEST_F(ViewFaxRequests, OpensTheNamedFaxOrSaysWhyNot) {
    // The server lists a fax as confidential by its subject and recipient.
    QJsonObject confidential = Outgoing(9, QStringLiteral("Private"));
    confidential[QStringLiteral("To")] = QStringLiteral("Private");
    // Kept in a variable because the server's queues are replaced as a whole: when fax 3 arrives,
    // the same outgoing list has to be passed again.
    const QJsonArray outgoing = {Outgoing(7, QStringLiteral("Quote")), Outgoing(8, QStringLiteral("Offer")),
                                 confidential};
    SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))}, outgoing);
    // Loads the account's queues, so that the rows for known faxes can expect no update.
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    // Without this the row for the confidential fax could pass for the wrong reason, such as the
    // fax missing from the queue.
    ASSERT_TRUE(account->OutgoingQueue()->FaxWithID(FXFaxID(9))->Confidential());
    // Changes the server alone. The account doesn't know fax 3 until the request asks for an
    // update, hence the one update its row expects.
    const auto arrives = [&] {
        SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order")),
                   Incoming(3, QStringLiteral("Receipt"))},
                  outgoing);
    };
    // Ends in a space so that a row can append the ID it asked for.
    const QString notFound = QStringLiteral("ViewFaxFaxNotFound | ViewFaxFaxDoesntExistMessage ");
    struct Row {
        const char* name;
        QString accountName;
        QString queue;
        int id;
        std::function<void()> before;
        int opened; // the ID of the fax the viewer opens on; 0 for none
        QString dialog;
        int updates; // queue updates asked for
    };
    // A wrong queue name or account name is refused without asking for an update. The confidential
    // fax is reported exactly like a missing one, including the update, so the dialog doesn't
    // reveal that it exists.
    const Row rows[] = {
        {"the account's name in other letter case", "ACCOUNT OF demo", "Incoming", 2, {}, 2, {}, 0},
        {"the queue in other letter case", "Account of demo", "outgoing", 8, {}, 8, {}, 0},
        {"a queue of no such name",
         "Account of demo",
         "Pending",
         2,
         {},
         0,
         QStringLiteral("Unrecognized queue name: \"Pending\". | "),
         0},
        {"a fax that arrived since the last update", "Account of demo", "Incoming", 3, arrives, 3, {}, 1},
        {"a fax on neither side", "Account of demo", "incoming", 99, {}, 0, notFound + "99", 1},
        {"a confidential outgoing fax", "Account of demo", "Outgoing", 9, {}, 0, notFound + "9", 1},
        {"no account of that name",
         "Nobody",
         "Incoming",
         1,
         {},
         0,
         QStringLiteral("ViewFaxFaxNotFound | ViewFaxAccountDoesntExistMessage Nobody"),
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Request leaves the recorded viewers alone, so they are emptied here for each row.
        opener.viewers.clear();
        if (row.before)
            row.before();
        Request(row.accountName, row.queue, row.id);
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMyQueueUpdates")), row.updates);
        // An ID of 0 means that no viewer is expected and the dialog is checked instead.
        if (row.opened) {
            EXPECT_TRUE(prompts.questions.isEmpty());
            ASSERT_EQ(opener.viewers.size(), 1);
            EXPECT_EQ(opener.viewers[0].fax->ID(), FXFaxID(row.opened));
            EXPECT_EQ(opener.viewers[0].account, account);
            // A fax opened by request comes without a list to page through, unlike one opened from
            // a selection.
            EXPECT_TRUE(opener.viewers[0].objects.isEmpty());
        } else {
            EXPECT_TRUE(opener.viewers.isEmpty());
            EXPECT_EQ(Dialog(), row.dialog);
            // An unknown queue name is shown as a note, the other refusals as a caution.
            EXPECT_EQ(prompts.questions.value(0).icon, row.queue == QLatin1String("Pending")
                                                           ? FXQuestion::Icon::Note
                                                           : FXQuestion::Icon::Caution);
        }
    }
    EXPECT_TRUE(account->OutgoingQueue()->FaxWithID(FXFaxID(9)))
        << "the confidential fax was listed all along";
}

// A refused password leads to one login attempt and no retry. The user sees the refusal itself and
// then the dialog that the account is not online.
TEST_F(ViewFaxRequests, AnOfflineAccountWhosePasswordIsRefusedTriesOneLogin) {
    const auto offline = NewAccount(QStringLiteral("demo"), QStringLiteral("wrong"));
    offline->SetName(QStringLiteral("Office"));
    registry.accounts = {offline};
    // Asked for as "office", yet the dialog says "Office": the message takes the account's own
    // name, not the one in the request.
    Request(QStringLiteral("office"), QStringLiteral("Incoming"), 1);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 1);
    EXPECT_EQ(Dialog(), QStringLiteral("ViewFaxAccountNotOnline | ViewFaxAccountNotOnlineMessage Office"));
    EXPECT_EQ(sessionServices.failuresReported, 1) << "the refusal is shown";
    EXPECT_FALSE(offline->Online());
    EXPECT_TRUE(opener.viewers.isEmpty());
}

// With a password the server accepts, the request logs the account in, finds the fax and shows no
// dialog at all.
TEST_F(ViewFaxRequests, AnOfflineAccountIsLoggedInFirst) {
    const auto offline = NewAccount();
    offline->SetName(QStringLiteral("Office"));
    registry.accounts = {offline};
    Request(QStringLiteral("Office"), QStringLiteral("Incoming"), 2);
    EXPECT_TRUE(offline->Online());
    EXPECT_TRUE(prompts.questions.isEmpty());
    ASSERT_EQ(opener.viewers.size(), 1);
    // The viewer must hold the very object from the account's queue, not a second fax with the
    // same ID.
    EXPECT_EQ(opener.viewers[0].fax, offline->IncomingQueue()->FaxWithID(FXFaxID(2)));
}

// An empty password that isn't remembered makes the request ask for it. Cancelling ends the
// request quietly: no login, no viewer and no further dialog.
TEST_F(ViewFaxRequests, AnOfflineAccountWithoutItsPasswordAsksForItFirst) {
    struct Row {
        const char* name;
        std::optional<QString> typed; // none cancels the dialog
        QStringList hashesSent;       // the passwords of the logins the server saw
        bool opened;
    };
    // The simulator's hash of "demo"; the empty password's would be "0".
    const Row rows[] = {
        {"the password typed", QStringLiteral("demo"), {QStringLiteral("294444")}, true},
        {"the dialog cancelled", std::nullopt, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto offline = NewAccount(QStringLiteral("demo"), QString());
        offline->SetName(QStringLiteral("Office"));
        offline->SetRememberPassword(false);
        registry.accounts = {offline};
        // Request doesn't reset these, so without the clearing the second row would still see the
        // viewer and the password dialog of the first.
        opener.viewers.clear();
        prompts.passwordDialogs.clear();
        prompts.passwords = {row.typed};
        Request(QStringLiteral("Office"), QStringLiteral("Incoming"), 2);
        EXPECT_EQ(prompts.passwordDialogs, QStringList{QStringLiteral("Office")});
        // Collects the password hash of every login the server received. Comparing the list shows
        // both that the typed password was the one used and that a cancel sent no login.
        QStringList hashes;
        for (const auto& request : simulator.Requests()) {
            const QJsonObject call = request.toObject();
            if (call.value(QStringLiteral("key")).toString() == QLatin1String("cmdLogin"))
                hashes << call.value(QStringLiteral("params"))
                              .toArray()
                              .at(0)
                              .toObject()
                              .value(QStringLiteral("Password"))
                              .toString();
        }
        EXPECT_EQ(hashes, row.hashesSent);
        EXPECT_EQ(offline->Online(), row.opened);
        EXPECT_EQ(opener.viewers.size(), row.opened ? 1 : 0);
        EXPECT_TRUE(prompts.questions.isEmpty()) << "a cancel is the user's own answer";
    }
}

// Two workers want the same account online. The second must notice the login under way, wait for
// its end and then look for the fax, so the server sees one login.
TEST_F(ViewFaxRequests, ALoginUnderWayElsewhereIsWaitedForRatherThanStartedAgain) {
    const auto offline = NewAccount();
    offline->SetName(QStringLiteral("Office"));
    registry.accounts = {offline};
    // Slows the login down, so that the connecting state lasts long enough for the wait below to
    // catch it.
    simulator.SetFault(QStringLiteral("cmdGetSession"), {{QStringLiteral("delay"), 0.3}});
    simulator.ResetCalls();
    platform::WorkerThread login([&] { FXLoginThread(offline, &browser, false, session).Run(); });
    login.Start();
    // The request must start while the login is still running; started earlier, it might begin a
    // login of its own.
    ASSERT_TRUE(WaitFor([&] { return offline->Connecting(); }, 20000));
    // Both workers run while the UI thread serves them all, as the program's event loop does.
    FXViewFaxThread request(QStringLiteral("Office"), QStringLiteral("Incoming"), FXFaxID(2), dataFolder,
                            &browser, session);
    // Uses the request by reference, which is why the request is declared before the worker and
    // outlives it.
    platform::WorkerThread viewing([&] { request.Run(); });
    viewing.Start();
    ASSERT_TRUE(WaitFor([&] { return login.IsFinished() && viewing.IsFinished(); }, 20000));
    EXPECT_FALSE(login.Failure());
    EXPECT_FALSE(viewing.Failure());
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 1);
    // The queue update being the last call proves the order: the request asked for it after the
    // login's own calls.
    EXPECT_EQ(Methods().last(), QStringLiteral("cmdGetMyQueueUpdates"))
        << "the fax is looked for once the login ended";
    EXPECT_TRUE(prompts.questions.isEmpty());
    ASSERT_EQ(opener.viewers.size(), 1);
    EXPECT_EQ(opener.viewers[0].fax, offline->IncomingQueue()->FaxWithID(FXFaxID(2)));
}

TEST_F(ViewFaxRequests, ALoginThatNeverEndsIsWaitedForOnlyARequestsTime) {
    const auto offline = NewAccount();
    offline->SetName(QStringLiteral("Office"));
    // Sets the state with no login behind it, so nothing will ever clear it. Request returning at
    // all shows that the wait is limited; the request then reports the account as not online and
    // doesn't try a login itself.
    offline->SetConnecting(true);
    registry.accounts = {offline};
    Request(QStringLiteral("Office"), QStringLiteral("Incoming"), 2);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 0);
    EXPECT_EQ(Dialog(), QStringLiteral("ViewFaxAccountNotOnline | ViewFaxAccountNotOnlineMessage Office"));
}

// Sends 200 requests, four in each of 50 rounds, and expects them to come down to three viewers,
// one login and one dialog.
TEST_F(ViewFaxRequests, ABurstIsServedOneAtATimeWithOneLoginAndOneViewerAFax) {
    const auto office = NewAccount(QStringLiteral("demo"), QStringLiteral("wrong"));
    office->SetName(QStringLiteral("Office"));
    registry.accounts = {account, office};
    const QString marker = dataFolder + QStringLiteral("/~ViewFax");
    FXViewFaxQueue queue(
        dataFolder, [this]() -> FXProgressMonitor* { return &browser; }, session);
    simulator.ResetCalls();
    // The count covers the workers of the whole process, so the test compares it with its value
    // before the burst.
    const int workersBefore = platform::WorkerThread::Unjoined();
    // The notifier's requests, as a burst of them arrives: the same faxes again and again, and
    // faxes of an account whose password the server refuses.
    for (int round = 0; round < 50; ++round) {
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        queue.Add(QStringLiteral("Account of demo"), QStringLiteral("Incoming"), FXFaxID(2));
        EXPECT_FALSE(QFile::exists(marker)) << "a request that waits is no longer on its way";
        // The IDs run from 100 to 149, so no two of these requests are the same. What they share
        // is the account, and its one refused login has to settle all of them.
        queue.Add(QStringLiteral("office"), QStringLiteral("Incoming"), FXFaxID(100 + round));
        queue.Add(QStringLiteral("Account of demo"), QStringLiteral("Outgoing"), FXFaxID(7));
        // Alternates between faxes 1 and 2 and spells the names in another letter case, so repeats
        // have to be recognised despite the spelling.
        queue.Add(QStringLiteral("ACCOUNT OF DEMO"), QStringLiteral("incoming"), FXFaxID(round % 2 + 1));
    }
    EXPECT_EQ(platform::WorkerThread::Unjoined() - workersBefore, 1) << "one request under way";
    // The queue stays busy until the waiting requests are served too, so the checks below see the
    // final result.
    ASSERT_TRUE(WaitFor([&] { return !queue.Busy(); }, 20000));
    QList<int> opened;
    for (const RecordingOpener::ViewerRequest& viewer : opener.viewers)
        opened << static_cast<int>(viewer.fax->ID().Value());
    // This is the order of first mention. Round 0 asks for 2, then 7, then 1, with the office fax
    // between them opening nothing, and later rounds repeat these three.
    EXPECT_EQ(opened, QList<int>({2, 7, 1}));
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 1);
    EXPECT_EQ(sessionServices.failuresReported, 1) << "the refusal is shown once";
    EXPECT_EQ(Dialog(), QStringLiteral("ViewFaxAccountNotOnline | ViewFaxAccountNotOnlineMessage Office"));

    // Once the queue has run empty, a new request for the account tries its login again.
    queue.Add(QStringLiteral("Office"), QStringLiteral("Incoming"), FXFaxID(1));
    ASSERT_TRUE(WaitFor([&] { return !queue.Busy(); }, 20000));
    // The counters were not reset after the burst, so 2 means one new login, and the two questions
    // below mean one new dialog. The refusal is remembered just as long as the queue has work.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 2);
    EXPECT_EQ(prompts.questions.size(), 2);
}

// Destroying the queue in the middle of a login must end that request, drop the waiting one and
// leave the account usable.
TEST_F(ViewFaxRequests, AQueueThatGoesEndsTheRequestUnderWayAndDropsTheOthers) {
    const auto office = NewAccount();
    office->SetName(QStringLiteral("Office"));
    registry.accounts = {office};
    // Holds the login back for three seconds, so that the queue is destroyed while it is still
    // waiting for the server.
    simulator.SetFault(QStringLiteral("cmdGetSession"), {{QStringLiteral("delay"), 3.0}});
    simulator.ResetCalls();
    {
        // Lives in a block of its own, so that its destructor runs before the checks that follow.
        FXViewFaxQueue queue(
            dataFolder, [this]() -> FXProgressMonitor* { return &browser; }, session);
        queue.Add(QStringLiteral("Office"), QStringLiteral("Incoming"), FXFaxID(1));
        queue.Add(QStringLiteral("Office"), QStringLiteral("Incoming"), FXFaxID(2));
        // The login has reached the server, which holds its answer back.
        ASSERT_TRUE(
            WaitFor([&] { return simulator.CallCount(QStringLiteral("cmdGetSession")) == 1; }, 20000));
        // Confirms that the login is still under way when the block ends; otherwise the checks
        // below would prove nothing.
        EXPECT_TRUE(office->Connecting());
    }
    // Checked without any waiting, so the connecting state must already be cleared when the
    // queue's destructor returns.
    EXPECT_FALSE(office->Connecting());
    EXPECT_TRUE(opener.viewers.isEmpty());
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetSession")), 1) << "the second request never ran";
}
