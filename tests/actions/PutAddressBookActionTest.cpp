/*
 * Checks publishing the address book to the server for the web client. The fixture saves a book
 * with one contact and then adds a second in memory, so that the file and the live book differ;
 * the upload has to match the file. Publish runs the action and waits for its worker, after which
 * the tests compare the simulator's uploads, the alerts, the log and the progress messages.
 * Refused commands and failed transfers end in the log alone, while a missing file is reported as
 * an error.
 */
#include "HostWindows.h"
#include "actions/FXPutAddressBookAction.h"
#include "model/FXPreferences.h"
#include "model/FXUser.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "platform/UiThread.h"
#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>

namespace {

// Builds a contact from a property map with the full name as its one entry, and marks it as local
// and not as a server entry.
std::shared_ptr<FXContact> Local(const QString& name) {
    auto contact = std::make_shared<FXContact>(QVariantMap{{QStringLiteral("FullName"), name}});
    contact->SetKind(FXContact::KindLocal);
    return contact;
}

// The logged-in demo account selected in a main window, its user allowed the web client, and
// an address book saved with one contact and holding a second one not saved yet.
class PutAddressBookActionTest : public QueueTest {
protected:
    PutAddressBookActionTest() {
        platform::UiThread::Attach();
        // The ~1 is replaced by the server's name, so the progress can be checked as a whole
        // sentence.
        services.SetText(QStringLiteral("UploadingAddressBook"), QStringLiteral("publishing to ~1"));
        services.SetText(QStringLiteral("CmdPutClientAddressBookFailedMessage"),
                         QStringLiteral("CmdPutClientAddressBookFailedMessage"));
        services.SetPreferences(&preferences);
        services.SetAddressBook(book);
        // The path does not change from test to test, so a file left by an earlier one is removed
        // first.
        QFile::remove(book->GetFile());
        // The name has a letter outside ASCII, which the saved file and the upload both have to
        // carry.
        book->Append(Local(QStringLiteral("Zoë")));
        book->Save();
        // The bytes are taken between the two appends. A later Save would put the second contact
        // in the file and remove the difference the tests rely on.
        saved = FileContent(book->GetFile());
        book->Append(Local(QStringLiteral("Not saved yet")));
        account->User()->SetWebClientEnabled(true);
        browser.account = account;
        browser.folder = account;
        browser.show();
    }

    // Publishes and waits until the worker ended.
    void Publish() {
        FXPutAddressBookAction action(&browser, session);
        // A failing ASSERT leaves this helper but not the test that called it, so the checks after
        // Publish still run.
        ASSERT_TRUE(action.Enabled());
        action.Run();
        ASSERT_TRUE(WaitFor([&] { return !action.Running(); }, 20000)) << "the upload ended";
    }

    QJsonArray Uploads() const { return ServerQueues().value(QStringLiteral("uploads")).toArray(); }
    static constexpr const char* kSuccess = "Publish completed successfully!";

    FXPreferences preferences;
    std::shared_ptr<FXAddressBook> book =
        std::make_shared<FXAddressBook>(TemporaryHome::Path() + QStringLiteral("/Published.nvb"));
    QByteArray saved;
    HostBrowser browser;
};

} // namespace

TEST_F(PutAddressBookActionTest, EnabledForAnOnlineAccountWhoseUserHasTheWebClient) {
    auto offline = FXAccount::New();
    // The web client is allowed here too, so being offline is the one thing that can disable the
    // action for this account.
    offline->User()->SetWebClientEnabled(true);
    HostViewer viewer;
    viewer.account = account;
    const struct Case {
        const char* name;
        FXWindow* window;
        std::shared_ptr<FXAccount> selected;
        bool webClient;
        bool enabled;
    } cases[] = {
        {"online, web client", &browser, account, true, true},
        {"web client off", &browser, account, false, false},
        {"offline", &browser, offline, true, false},
        {"no account selected", &browser, nullptr, true, false},
        {"a viewer of the account", &viewer, account, true, false},
    };
    for (const Case& c : cases) {
        browser.account = c.selected;
        // Set anew for each row, because the row with the web client off would otherwise leave it
        // off for those after it.
        account->User()->SetWebClientEnabled(c.webClient);
        FXPutAddressBookAction action(c.window, session);
        EXPECT_EQ(action.Enabled(), c.enabled) << c.name;
        EXPECT_TRUE(action.Visible()) << c.name;
    }
}

TEST_F(PutAddressBookActionTest, TheSavedFileArrivesByteForByteBeforeTheSuccessIsShown) {
    Publish();
    const QJsonArray uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1);
    // Compared as UTF-8 bytes with the file's content, not contact by contact, so a change in
    // layout would show up too.
    EXPECT_EQ(uploads[0].toObject().value(QStringLiteral("text")).toString().toUtf8(), saved)
        << "the book as last saved";
    EXPECT_FALSE(saved.contains("Not saved yet"));
    EXPECT_EQ(services.Alerts(), QStringList{QLatin1String(kSuccess)});
    EXPECT_TRUE(services.AlertsOnUiThread());
    // Exactly two messages: the text with the server's name, then the empty one that resets the
    // progress.
    EXPECT_EQ(browser.ProgressMessages(),
              (QStringList{QStringLiteral("publishing to ") + account->Server()->Name(), QString()}));
}

TEST_F(PutAddressBookActionTest, AServerOrTransferFailureIsLoggedWithNoMessage) {
    const struct Case {
        const char* name;
        const char* key;
        QJsonObject fault;
        int uploads;
    } cases[] = {
        {"the command refused", "cmdPutClientAddressBook", {{"result", -17000}}, 0},
        {"status 500 on the upload", "file:addressbook", {{"http_status", 500}}, 0},
    };
    for (const Case& c : cases) {
        // The key picks the stage that fails: the command that comes before the transfer, or the
        // transfer itself. Neither may leave an upload behind.
        simulator.SetFault(QLatin1String(c.key), c.fault);
        // The log keeps growing, so its length is noted first. Otherwise the second case could
        // pass on the line written by the first.
        const qsizetype logged = services.LogLines().size();
        Publish();
        simulator.ClearFaults();
        EXPECT_EQ(Uploads().size(), c.uploads) << c.name;
        EXPECT_TRUE(services.Alerts().isEmpty()) << c.name;
        EXPECT_TRUE(services.ReportedErrors().isEmpty()) << c.name;
        const QStringList lines = services.LogLines().mid(logged);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const QString& line) {
                                    return line.startsWith(
                                        QStringLiteral("The address book was not published"));
                                }))
            << c.name << ": " << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(browser.ProgressMessages().last(), QString()) << c.name;
    }
}

TEST_F(PutAddressBookActionTest, AMissingFileIsShownAndNoSuccess) {
    services.ExpectErrors();
    // The book is still complete in memory. That the run fails all the same shows that the upload
    // depends on the file.
    QFile::remove(book->GetFile());
    Publish();
    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_EQ(services.ReportedErrors()[0].type, QStringLiteral("FXFileNotFoundException"));
    EXPECT_TRUE(services.Alerts().isEmpty());
    EXPECT_TRUE(Uploads().isEmpty());
    EXPECT_EQ(browser.ProgressMessages().last(), QString());
}
