/*
 * Runs the login and logout workers against a simulated server and checks what they leave behind:
 * account flags, fetched server data, the order of calls, progress display, prompts and log. A
 * test prepares the simulator, the services and an account, runs a worker, and reads the outcome
 * from the returned exception, the account and the recorders shared through the fixture. A null
 * exception means only that the worker ended normally, since a refusal for the server's version
 * also ends that way with the account offline.
 */
#include "SessionFixture.h"

#include "base/FXExceptions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/PlatformExceptions.h"
#include "platform/WorkerThread.h"
#include "rpc/FXCommand.h"
#include "rpc/commands/FXLoginCmd.h"
#include "rpc/workers/FXLoginThread.h"
#include "rpc/workers/FXLogoutThread.h"
#include "support/KeyringEntry.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryFile>

using namespace std::chrono_literals;

namespace {

// Cancels the worker the moment the work shows itself busy, as closing its window or the quit
// does while a request is under way.
class CancellingProgress : public TestProgress {
public:
    // The base records the flag first, so that the display counts as busy when the cancellation
    // lands. Only a switch to busy cancels; the later switch back to idle passes through, which
    // lets RunCancelled see the reset.
    void SetProgressAnimated(bool animated) override {
        TestProgress::SetProgressAnimated(animated);
        if (animated && worker)
            worker->Cancel();
    }

    // Not owned. It stays null until the worker exists, because the worker's own function needs
    // this monitor first.
    platform::WorkerThread* worker = nullptr;
};

class LoginSequence : public SessionTest {
protected:
    // The login worker's Run on a worker thread, as the program runs it; the failure it raised,
    // if any.
    std::exception_ptr RunLogin(const std::shared_ptr<FXAccount>& account, bool pendingFaxCheck = true) {
        // OnWorker hands the worker's exception on to this thread, where it is kept instead of
        // failing the test, so callers can examine its type and number.
        try {
            OnWorker([&] { FXLoginThread(account, &progress, pendingFaxCheck, session).Run(); });
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    // A pending fax of the account by fax, its recipients with fax numbers, each attachment with
    // its stored page file.
    static std::shared_ptr<FXOutgoingFax> PendingFax(const std::shared_ptr<FXAccount>& account,
                                                     int recipients, bool coverPage, int attachments) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetAccount(account);
        for (int i = 0; i < recipients; ++i) {
            auto contact = std::make_shared<FXContact>();
            contact->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("555-010%1").arg(i));
            fax->AppendRecipient(contact, FXFax::ModeTo);
        }
        fax->SetCoverPage(coverPage ? 1 : 0);
        for (int i = 0; i < attachments; ++i) {
            auto attachment = std::make_shared<FXAttachment>();
            QTemporaryFile page(TemporaryHome::Path() + QStringLiteral("/page-XXXXXX.tif"));
            // Without this the page file would vanish when the local object goes out of scope at
            // the end of the turn, and the attachment would name a missing file.
            page.setAutoRemove(false);
            // Opening creates the file and settles its unique name, so fileName is read only
            // afterwards.
            page.open();
            attachment->SetRenderedFile(page.fileName());
            fax->AppendAttachment(attachment);
        }
        return fax;
    }

    // The failure must not be null, since rethrowing a null pointer is undefined. Rethrowing is
    // the way to get at the stored type; an exception other than a command's gives 1, which
    // differs from the negative codes the tests expect.
    int ErrorNumber(const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const FXCommandException& error) {
            return error.ErrorNumber();
        } catch (...) {
            return 1;
        }
    }

    // The work on a worker that is cancelled as soon as it begins; the failure it raised.
    std::exception_ptr RunCancelled(std::function<void(FXProgressMonitor*)> work) {
        CancellingProgress cancelling;
        platform::WorkerThread worker([&] { work(&cancelling); });
        // Set before Start, as the work may show itself busy at once; with a null worker nothing
        // would be cancelled.
        cancelling.worker = &worker;
        worker.Start();
        EXPECT_TRUE(worker.WaitForEnd(20s)) << "the cancelled work did not end";
        EXPECT_FALSE(cancelling.animated) << "the progress display was left busy";
        EXPECT_TRUE(cancelling.message.isEmpty());
        return worker.Failure();
    }

    TestProgress progress;
};

} // namespace

TEST_F(LoginSequence, AGoodPasswordBringsTheWholeServerPictureAndLeavesTheAccountOnline) {
    simulator.MergeData(QJsonDocument::fromJson(R"({"server": {"InactivityLimitMinutes": 1}})").object());
    const auto account = NewAccount();
    account->SetPollingInterval(5);
    // ~1 takes the account's name and ~2 the new interval, which gives the alert checked below.
    services.SetText(QStringLiteral("LoginChangingPollingInterval"), QStringLiteral("~1 polls every ~2"));

    ASSERT_FALSE(RunLogin(account));
    EXPECT_TRUE(account->Online());
    EXPECT_FALSE(account->Connecting());
    EXPECT_EQ(Methods(), (QStringList{"cmdGetSession", "cmdLogin", "cmdGetMySettings", "cmdGetMyPrivileges",
                                      "cmdGetMyMembership", "cmdGetRegisteredUsersList", "cmdGroupList",
                                      "cmdGetCoverPagesInfo", "cmdGetBillingFieldsInfo", "cmdGetDialingInfo",
                                      "cmdGetFaxLineInfo"}));
    const FXServer& server = *account->Server();
    EXPECT_EQ(server.Name(), QStringLiteral("Norvane Demo Server"));
    EXPECT_EQ(server.Version().Str(), QStringLiteral("6.2"));
    EXPECT_EQ(server.Users(), (QStringList{"demo", "reception"}));
    ASSERT_EQ(server.Groups().size(), 3);
    EXPECT_EQ(server.Groups()[1]->Name(), QStringLiteral("Support"));
    ASSERT_EQ(server.CoverPages().size(), 2);
    EXPECT_EQ(server.CoverPages()[1]->Attributes(), 1);
    EXPECT_EQ(server.BillingFieldsTitle(), QStringLiteral("Billing"));
    EXPECT_TRUE(server.BillingFields()[0]->Enforced());
    EXPECT_EQ(server.NeverDialLongDistanceAreaCodes(), QStringList{"718"});
    ASSERT_EQ(server.FaxLines().size(), 2);
    EXPECT_FALSE(server.FaxLines()[1]->OutgoingEnabled());
    const FXUser& user = *account->User();
    EXPECT_EQ(user.Alias(), QStringLiteral("Demo User"));
    EXPECT_EQ(user.LineUse(), 1);
    EXPECT_TRUE(user.Administrator());
    ASSERT_EQ(user.Groups().size(), 1);
    // An inactivity limit below two minutes counts as two, so the account polls every minute.
    EXPECT_EQ(server.InactivityLimitMinutes(), 2);
    EXPECT_EQ(account->PollingInterval(), 1);
    EXPECT_EQ(services.Alerts(), QStringList{"Account of demo polls every 1"});
    // These steps go through the session services, which record them for the test, so they do not
    // appear in the method list above.
    EXPECT_EQ(sessionServices.steps,
              (QStringList{"address book Account of demo", "sound", "queues Account of demo"}));
    // The first message ends in a blank because the account has no server name yet; the second has
    // the name the server gave.
    EXPECT_EQ(progress.messages.value(0), QStringLiteral("LoginLoggingIntoServer "));
    EXPECT_EQ(progress.messages.value(1), QStringLiteral("LoginRetrievingQueues Norvane Demo Server"));
    EXPECT_FALSE(progress.animated);
    EXPECT_TRUE(progress.message.isEmpty());
    // The password's hash is the server's protocol, never the log's.
    const QString hash = FXLoginCmd::HashPassword(QStringLiteral("demo"));
    for (const QString& line : services.LogLines())
        EXPECT_FALSE(line.contains(hash)) << line.toStdString();
}

TEST_F(LoginSequence, ABadPasswordEndsOfflineWithTheProgressReset) {
    const auto account = NewAccount(QStringLiteral("demo"), QStringLiteral("wrong"));
    const std::exception_ptr failure = RunLogin(account);
    EXPECT_EQ(ErrorNumber(failure), -17002);
    EXPECT_FALSE(account->Online());
    EXPECT_FALSE(account->Connecting());
    EXPECT_FALSE(progress.animated);
    EXPECT_TRUE(progress.message.isEmpty());
    EXPECT_EQ(Methods(), (QStringList{"cmdGetSession", "cmdLogin"}));
}

TEST_F(LoginSequence, AFinalReleaseRefusesAnOlderServerBeforeAnyLoginAndOffersTheWebSite) {
    *services.Version() = FXVersion(QStringLiteral("6.3"));
    const auto account = NewAccount();
    // Action is the answer that opens the web page. The worker asks, yet the prompt has to appear
    // on the UI thread.
    prompts.answers = {FXQuestion::Answer::Action};
    // The refusal is settled by a prompt and not by an exception, so no failure comes back
    // although the account stays offline.
    EXPECT_FALSE(RunLogin(account));
    EXPECT_FALSE(account->Online());
    EXPECT_FALSE(account->Connecting());
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0].explanation, QStringLiteral("server 6.2, client 6.3"));
    EXPECT_EQ(prompts.openedPages, QStringList{"https://www.norvane.com/"});
    EXPECT_TRUE(prompts.allOnUiThread);
    // The useless session is closed; no login was tried.
    EXPECT_EQ(Methods(), (QStringList{"cmdGetSession", "cmdLogout"}));
}

TEST_F(LoginSequence, VersionCheckComparesOnlyMajorAndMinorAndOnlyForAFinalRelease) {
    // The server is 6.2. Clients 6.3 and 7.0 are newer, so they are refused; 6.2.9 matches it in
    // the two numbers that count, 6.1 is older, and 6.3b2 is newer but a beta.
    const std::pair<const char*, bool> cases[] = {
        {"6.3", false}, {"7.0", false}, {"6.2.9", true}, {"6.1", true}, {"6.3b2", true}};
    for (const auto& [client, accepted] : cases) {
        *services.Version() = FXVersion(QLatin1String(client));
        const auto account = NewAccount();
        EXPECT_FALSE(RunLogin(account));
        EXPECT_EQ(account->Online(), accepted) << client;
    }
}

TEST_F(LoginSequence, ACompatibilityRefusalClosesTheSessionOnTheServerFirst) {
    // This client is version 0.0.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"server": {"ClientTooOldBelow": [1, 0], "ClientTooNewAbove": [9, 0]}})",
         "CmdGetSessionClientTooOld"},
        {R"({"server": {"ClientTooOldBelow": [-1, 0], "ClientTooNewAbove": [-1, 0]}})",
         "CmdGetSessionClientTooNew"}};
    // Both rows set both bounds, as merged data stays from one turn to the next. Version 0.0 lies
    // below 1.0, so it is too old; it does not lie below -1.0 but above it, so the second row
    // makes it too new.
    for (const auto& [data, key] : cases) {
        simulator.MergeData(QJsonDocument::fromJson(data).object());
        // Without this the second turn's method list would still hold the first turn's calls.
        simulator.ResetCalls();
        const auto account = NewAccount();
        const FXVersion before = account->Server()->Version();
        const std::exception_ptr failure = RunLogin(account);
        try {
            std::rethrow_exception(failure);
        } catch (const FXCommandException& error) {
            // The message tells the two refusals apart; the number is 0 for both.
            EXPECT_EQ(error.ErrorNumber(), 0);
            EXPECT_EQ(error.Message(), QLatin1String(key));
        }
        // The identifier is stored in spite of the refusal, since the logout needs it to name the
        // session to close; the server's version is not taken over.
        EXPECT_FALSE(account->SessionID().isEmpty());
        EXPECT_EQ(account->Server()->Version().Str(), before.Str());
        EXPECT_EQ(Methods(), (QStringList{"cmdGetSession", "cmdLogout"}));
        EXPECT_FALSE(account->Connecting());
        EXPECT_TRUE(OpenSessions().isEmpty());
    }
}

TEST_F(LoginSequence, AFailureAfterTheLoginKeepsTheAccountOnlineWithWhatItFetched) {
    // The fault comes after the login and the users list but before the sound and queue steps, so
    // the test can tell kept data from steps never reached.
    simulator.SetFault(QStringLiteral("cmdGetCoverPagesInfo"), {{QStringLiteral("result"), -17000}});
    const auto account = NewAccount();
    EXPECT_EQ(ErrorNumber(RunLogin(account)), -17000);
    EXPECT_TRUE(account->Online());
    EXPECT_FALSE(account->Connecting());
    EXPECT_EQ(account->Server()->Users().size(), 2);
    EXPECT_EQ(sessionServices.steps, QStringList{"address book Account of demo"})
        << "nothing after the failure";
}

TEST_F(LoginSequence, LogoutClosesTheSessionAndAFailedOneStaysQuiet) {
    const auto account = OnlineAccount();
    simulator.SetFault(QStringLiteral("cmdLogout"), {{QStringLiteral("result"), -17000}});
    // The server's error is swallowed by the worker, and the account goes offline whether or not
    // the server agreed.
    EXPECT_NO_THROW(OnWorker([&] { FXLogoutThread(account, &progress).Run(); }));
    EXPECT_FALSE(account->Online());
    EXPECT_FALSE(progress.animated);
    EXPECT_EQ(progress.messages.value(0), QStringLiteral("LogoutLoggingOutOfServer Norvane Demo Server"));
}

TEST_F(LoginSequence, PendingFaxesAreOfferedOnlyWhenTheProgramSendsFaxes) {
    const auto account = NewAccount();
    // A pending fax knows its account by the name the server gives itself.
    account->Server()->SetName(QStringLiteral("Norvane Demo Server"));
    registry.accounts << account;
    const auto fax = PendingFax(account, 1, true, 0);
    sessionServices.pending << fax;

    ASSERT_FALSE(RunLogin(account));
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("stay pending")).size(), 1);
    // Goes offline so that the second run is a full login with the same account and the same
    // pending fax.
    OnWorker([&] { FXLogoutThread(account, &progress).Run(); });

    sessionServices.sendsFaxes = true;
    prompts.answers.push_back(FXQuestion::Answer::Action);
    ASSERT_FALSE(RunLogin(account));
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0].message, QStringLiteral("LoginPendingFaxDoYouWantToSendIt"));
    EXPECT_EQ(sessionServices.sent, QList<std::shared_ptr<FXOutgoingFax>>{fax});
}

// A fax saved without a recipient, without anything to fax, or with a page file gone would go
// out empty or short: it stays pending, and an account that has only such faxes is asked nothing.
TEST_F(LoginSequence, OnlyPendingFaxesWithSomethingToDeliverAreOffered) {
    const auto account = NewAccount();
    account->Server()->SetName(QStringLiteral("Norvane Demo Server"));
    registry.accounts << account;
    sessionServices.sendsFaxes = true;
    // recipients, coverPage and attachments go to PendingFax and mode to SetSendMode, 2 for e-mail
    // and 1 for fax. pagesGone needs at least one attachment, as the first one's file is removed.
    const struct {
        const char* name;
        int mode;
        int recipients;
        bool coverPage;
        int attachments;
        bool pagesGone;
        bool offered;
    } cases[] = {
        {"no recipient", 1, 0, true, 1, false, false},
        {"neither cover page nor attachment", 1, 1, false, 0, false, false},
        {"e-mail without the user's address", 2, 1, false, 0, false, false},
        {"cover page only", 1, 1, true, 0, false, true},
        {"attachment only", 1, 2, false, 1, false, true},
        {"an attachment whose page file is gone", 1, 1, true, 1, true, false},
    };
    // Comparing subjects makes a mismatch print the row names, where the shared pointers would
    // print as addresses.
    const auto subjects = [](const QList<std::shared_ptr<FXOutgoingFax>>& faxes) {
        QStringList names;
        for (const auto& fax : faxes)
            names << fax->Subject();
        return names;
    };
    QList<std::shared_ptr<FXOutgoingFax>> expected;
    for (const auto& row : cases) {
        const auto fax = PendingFax(account, row.recipients, row.coverPage, row.attachments);
        // Only the file goes; the fax still lists the attachment, so a count of attachments would
        // not notice the loss.
        if (row.pagesGone)
            QFile::remove(fax->Attachment(0)->RenderedFile());
        fax->SetSendMode(row.mode);
        fax->SetSubject(QLatin1String(row.name));
        sessionServices.pending << fax;
        if (row.offered)
            expected << fax;
    }
    prompts.answers.push_back(FXQuestion::Answer::Action);
    ASSERT_FALSE(RunLogin(account));
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0].message, QStringLiteral("LoginPendingFaxDoYouWantToSendThem"));
    EXPECT_EQ(subjects(sessionServices.sent), subjects(expected));
    OnWorker([&] { FXLogoutThread(account, &progress).Run(); });

    // Takes out the two that were sent and leaves the four unfit ones. as_const keeps the loop
    // from detaching the shared Qt list.
    for (const auto& fax : std::as_const(expected))
        sessionServices.pending.removeOne(fax);
    sessionServices.sent.clear();
    ASSERT_FALSE(RunLogin(account));
    EXPECT_EQ(prompts.questions.size(), 1) << "no offer without a fax that can go";
    EXPECT_TRUE(sessionServices.sent.isEmpty());
}

TEST_F(LoginSequence, ACancelledLoginOrLogoutLeavesNoFlagSetAndTheNextLoginWorks) {
    const auto offline = NewAccount();
    const std::exception_ptr login = RunCancelled(
        [&](FXProgressMonitor* monitor) { FXLoginThread(offline, monitor, false, session).Run(); });
    EXPECT_THROW(std::rethrow_exception(login), CancelledException);
    EXPECT_FALSE(offline->Connecting()) << "a cancelled login left the account connecting";
    EXPECT_FALSE(offline->Online());
    EXPECT_FALSE(RunLogin(offline));
    EXPECT_TRUE(offline->Online());

    const auto online = OnlineAccount();
    const std::exception_ptr logout =
        RunCancelled([&](FXProgressMonitor* monitor) { FXLogoutThread(online, monitor).Run(); });
    EXPECT_THROW(std::rethrow_exception(logout), CancelledException);
    // A cancelled logout still ends offline, so the account can log in again without a second
    // logout.
    EXPECT_FALSE(online->Online());
    EXPECT_FALSE(online->Connecting());
    EXPECT_FALSE(RunLogin(online));
    EXPECT_TRUE(online->Online());
}

// The accounts file leaves a remembered password in the keyring, which may keep its caller
// waiting: the login reads it on its worker, as the UI thread may not.
TEST_F(LoginSequence, TheLoginReadsARememberedPasswordFromTheKeyringOnItsWorker) {
    if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
        GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
    const KeyringEntry kept(simulator.Host(), QStringLiteral("kept"));
    ASSERT_TRUE(kept.Stored()) << kept.Error().toStdString();
    const QString user = kept.User();
    // The simulator learns the same user and password, so the login succeeds only with what the
    // keyring holds.
    simulator.MergeData({{"users", QJsonObject{{user, QJsonObject{{"password", "kept"}}}}}});
    // The empty password makes the login look in the keyring; the last check shows that what it
    // found is then kept in the user.
    const auto account = NewAccount(user, QString());
    EXPECT_FALSE(RunLogin(account));
    EXPECT_TRUE(account->Online());
    EXPECT_EQ(account->User()->Password(), QStringLiteral("kept"));
}
