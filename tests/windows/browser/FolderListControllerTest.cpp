/*
 * Tests the list of accounts, their queues and the local folders: which rows it shows, how notices
 * change them, and what a drop of faxes on a folder does. FolderList ties a controller to a
 * window, a folder registry and an address book, and its Rows gives the visible rows as indented
 * texts to compare. Accounts and folders are put into the registries first, and the list learns of
 * them through Bind or a notice sent afterwards. The drop tests use an account logged in at the
 * simulator, so that filing really downloads, and they read the folder back from disk.
 */
#include "model/FXAccount.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXFolderListController.h"

#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestAccountRegistry.h"
#include "support/TestApplication.h"
#include "support/TestServices.h"
#include "support/TestSession.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The application's local folders as a test holds them.
class TestFolderRegistry : public FXUserFolderRegistry {
public:
    // The session gets a bare pointer to this object, which the destructor takes back. The session
    // must therefore outlive the registry.
    explicit TestFolderRegistry(FXSessionContext& session) : mSession(session) {
        session.SetUserFolders(this);
    }
    ~TestFolderRegistry() override { mSession.SetUserFolders(nullptr); }

    QList<std::shared_ptr<FXLocalIncomingFolder>> UserFolders() const override { return userFolders; }
    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override { return pending; }
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const override { return sent; }

    std::shared_ptr<FXPendingFaxesFolder> pending =
        std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path());
    std::shared_ptr<FXSentFaxesFolder> sent = std::make_shared<FXSentFaxesFolder>(TemporaryHome::Path());
    // Tests change this list directly, which sends no notice. The rows follow at the next Bind, or
    // when the test sends the matching hint itself.
    QList<std::shared_ptr<FXLocalIncomingFolder>> userFolders;

private:
    FXSessionContext& mSession;
};

class BrowserWindow : public FXWindow {
public:
    BrowserWindow() : list(new FXListBox(this)) {}
    void EnableControls() override { ++enabled; }

    FXListBox* list;
    int enabled = 0;
};

// Rows as one line, readable in a failure.
std::string Text(const QStringList& rows) {
    return rows.join(QStringLiteral(" | ")).toStdString();
}

std::shared_ptr<FXLocalIncomingFolder> UserFolder(const QString& name) {
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetName(name);
    // The name is also the last directory of the path, so "Filed" is kept under "/User
    // Faxes/Filed/" in the temporary home. Two folders of the same name would share their files.
    folder->SetJavaPath(TemporaryHome::Path() + QStringLiteral("/User Faxes/") + name + QLatin1Char('/'));
    return folder;
}

// The list's folders under the test's application, session and texts, in a window.
class FolderList {
public:
    FolderList(TestServices& services, FXSessionContext& session)
        : folders(session), controller(std::make_shared<FXFolderListController>(session)) {
        platform::UiThread::Attach();
        // Adding 6 to the key skips its leading "Folder", so the text for FolderSentFaxes is
        // SentFaxes, as the expected rows have it.
        for (const char* key :
             {"FolderIncomingFaxes", "FolderOutgoingFaxes", "FolderPendingFaxes", "FolderSentFaxes"})
            services.SetText(QLatin1String(key), QLatin1String(key + 6));
        services.SetAddressBook(book);
        book->SetName(QStringLiteral("Contacts"));
    }

    // Kept apart from the constructor so that a test can fill the registries first. Tests that
    // loop over cases call it again with the same controller, and count on the rows being listed
    // afresh.
    void Bind() { window.list->SetController(controller); }

    // Each row's text, a child row's indented.
    QStringList Rows() const {
        // A row at indent 1 gets two leading spaces, so a queue under its account reads "
        // OutgoingFaxes" and differs from a top-level row of the same text.
        QStringList rows;
        for (int row = 0; row < window.list->RowCount(); ++row)
            rows << QString(window.list->Rows()->RowIndent(row) * 2, QLatin1Char(' ')) +
                        window.list->Cell(row, 0);
        return rows;
    }

    // Members are destroyed from the last to the first: the window with its list goes before the
    // book and the folders that its rows show, and the application goes last.
    TestApplication application;
    TestFolderRegistry folders;
    std::shared_ptr<FXAddressBook> book = std::make_shared<FXAddressBook>();
    BrowserWindow window;
    std::shared_ptr<FXFolderListController> controller;
};

std::shared_ptr<FXAccount> NamedAccount(const QString& name, bool online) {
    auto account = FXAccount::New();
    account->SetName(name);
    account->SetOnline(online);
    account->SetParentIsApplication(true);
    return account;
}

class FolderListControllerTest : public ::testing::Test {
protected:
    // The controller inside folders is already built when this body runs, so it has to find the
    // accounts through the session later, when it is bound.
    FolderListControllerTest() { session.SetAccounts(&registry); }

    TestServices services;
    TestSession session;
    TestAccountRegistry registry;
    FolderList folders{services, session};
};

} // namespace

TEST_F(FolderListControllerTest, RowsFollowTheAccountsAndFolders) {
    const struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> accounts;
        bool userFolder;
        bool unnamedBook;
        // Rows to open after the bind, by their index in the list at that moment. An opened online
        // account pushes every later row down by two.
        std::vector<int> expand;
        // A new account added last, online or not.
        std::optional<bool> added;
        QStringList rows;
    } cases[] = {
        {"no accounts", {}, false, false, {}, {}, {"PendingFaxes", "SentFaxes", "Contacts"}},
        {"book without a name", {}, false, true, {}, {}, {"PendingFaxes", "SentFaxes", "Friends"}},
        {"collapsed accounts",
         {{"A", true}, {"B", false}},
         true,
         false,
         {},
         {},
         {"A", "B", "PendingFaxes", "SentFaxes", "Contacts", "Filed"}},
        {"expanded online account",
         {{"A", true}, {"B", false}},
         false,
         false,
         {0},
         {},
         {"A", "  OutgoingFaxes", "  IncomingFaxes", "B", "PendingFaxes", "SentFaxes", "Contacts"}},
        {"expanded offline account",
         {{"A", false}, {"B", true}},
         false,
         false,
         {0},
         {},
         {"A", "B", "PendingFaxes", "SentFaxes", "Contacts"}},
        {"new account after an expanded one",
         {{"A", true}},
         true,
         false,
         {0},
         true,
         {"A", "  OutgoingFaxes", "  IncomingFaxes", "New", "PendingFaxes", "SentFaxes", "Contacts",
          "Filed"}},
        {"new account after collapsed ones",
         {{"A", true}, {"B", false}},
         false,
         false,
         {},
         false,
         {"A", "B", "New", "PendingFaxes", "SentFaxes", "Contacts"}},
    };
    for (const Case& test : cases) {
        // All cases share one fixture, so accounts, folders and the address book are set anew
        // before each bind. Otherwise the rows of one case would show up in the next.
        registry.accounts.clear();
        for (const auto& [name, online] : test.accounts)
            registry.accounts << NamedAccount(QLatin1String(name), online);
        folders.folders.userFolders.clear();
        if (test.userFolder)
            folders.folders.userFolders << UserFolder(QStringLiteral("Filed"));
        // The default book has a file but no name of its own.
        services.SetAddressBook(test.unnamedBook
                                    ? std::make_shared<FXAddressBook>(QStringLiteral("/books/Friends.txt"))
                                    : folders.book);
        folders.Bind();
        for (int row : test.expand)
            folders.window.list->SetExpanded(row, true);
        // The account is in the registry before its notice goes out. Its row belongs below the
        // last account and that account's open queues: with A open in row 0, the queues take rows
        // 1 and 2, and New lands in row 3, above PendingFaxes.
        if (test.added) {
            registry.accounts << NamedAccount(QStringLiteral("New"), *test.added);
            AppServices::ApplicationChanged(registry.accounts.last().get(), FXChangeHints::AccountAdded);
        }
        EXPECT_EQ(Text(folders.Rows()), Text(test.rows)) << test.name;
    }
}

// A list made for a session shows that session's accounts and folders, whichever one is
// installed.
TEST_F(FolderListControllerTest, ShowsTheSessionItWasMadeForNotTheInstalledOne) {
    registry.accounts << NamedAccount(QStringLiteral("Installed"), false);
    folders.folders.userFolders << UserFolder(QStringLiteral("InstalledFolder"));
    // Declared before the list, because the folder registry inside the list clears its pointer in
    // this session when it is destroyed.
    FXSessionContext own;
    TestAccountRegistry ownAccounts;
    ownAccounts.accounts << NamedAccount(QStringLiteral("Own"), false);
    own.SetAccounts(&ownAccounts);
    // This second list shares only the services with the fixture's list. A row named Installed or
    // InstalledFolder would show that the controller had asked the wrong session.
    FolderList list{services, own};
    list.folders.userFolders << UserFolder(QStringLiteral("Filed"));
    list.Bind();
    EXPECT_EQ(Text(list.Rows()), Text(QStringList{"Own", "PendingFaxes", "SentFaxes", "Contacts", "Filed"}));
}

TEST_F(FolderListControllerTest, GoingOnlineOpensTheAccountOnceAndSelectsItsQueue) {
    const struct Case {
        bool openIncoming;
        bool expandedBefore;
        // With Other in row 0 and A in row 1, the opened queues are OutgoingFaxes in row 2 and
        // IncomingFaxes in row 3. The account's setting for opening the incoming queue decides
        // between them.
        int selected;
    } cases[] = {{false, false, 2}, {true, false, 3}, {true, true, 3}};
    for (const Case& test : cases) {
        const auto other = NamedAccount(QStringLiteral("Other"), false);
        const auto account = NamedAccount(QStringLiteral("A"), test.expandedBefore);
        account->SetOpenIncomingOnLogin(test.openIncoming);
        registry.accounts = {other, account};
        folders.Bind();
        folders.window.list->SetExpanded(1, test.expandedBefore);
        const int enabled = folders.window.enabled;
        // An account that is online from the start gets the notice by hand. Its queues already
        // have rows, and the notice must select one without adding the pair a second time.
        if (test.expandedBefore)
            account->Changed(nullptr, FXChangeHints::Online);
        else
            account->SetOnline(true);
        EXPECT_EQ(Text(folders.Rows()), Text(QStringList{"Other", "A", "  OutgoingFaxes", "  IncomingFaxes",
                                                         "PendingFaxes", "SentFaxes", "Contacts"}))
            << test.openIncoming << test.expandedBefore;
        EXPECT_EQ(folders.window.list->ListIndex(), test.selected);
        // Only an increase is asked for, as the number of refreshes that opening and selecting
        // take is left open.
        EXPECT_GT(folders.window.enabled, enabled);
    }
}

TEST_F(FolderListControllerTest, GoingOfflineClosesTheAccountAndSelectsIt) {
    const auto account = NamedAccount(QStringLiteral("A"), true);
    registry.accounts = {account};
    folders.Bind();
    folders.window.list->SetExpanded(0, true);
    // Row 2 is IncomingFaxes here, a row that vanishes when the account goes offline. Keeping the
    // bare index would leave SentFaxes selected, so the selection has to move up to the account in
    // row 0.
    folders.window.list->SetListIndex(2);
    account->SetOnline(false);
    EXPECT_EQ(Text(folders.Rows()), Text(QStringList{"A", "PendingFaxes", "SentFaxes", "Contacts"}));
    EXPECT_EQ(folders.window.list->ListIndex(), 0);
    EXPECT_FALSE(folders.window.list->Expanded(0));
    // Opening it while offline shows no queues.
    folders.window.list->SetExpanded(0, true);
    EXPECT_EQ(Text(folders.Rows()), Text(QStringList{"A", "PendingFaxes", "SentFaxes", "Contacts"}));
}

TEST_F(FolderListControllerTest, OnlyAddedFoldersGainRows) {
    const auto account = NamedAccount(QStringLiteral("A"), true);
    registry.accounts = {account};
    folders.Bind();
    const auto filed = UserFolder(QStringLiteral("Filed"));
    filed->SetParentIsApplication(true);
    // The registry has the folder before the notice is sent, and below it loses folder and account
    // before their removal notices. The list thus finds the same state whether it handles the
    // single row or asks the registry again.
    folders.folders.userFolders << filed;
    filed->Changed(nullptr, FXChangeHints::UserFolderAdded);
    // The queues of a closed account have no row, and their notices make none.
    account->IncomingQueue()->Changed(nullptr, FXChangeHints::AllItemsAdded);
    account->OutgoingQueue()->Changed(nullptr, FXChangeHints::Name);
    // The row was added under the old name. Reading "Kept" at the end shows that it follows the
    // folder and keeps no earlier text.
    filed->SetName(QStringLiteral("Kept"));
    EXPECT_EQ(Text(folders.Rows()), Text(QStringList{"A", "PendingFaxes", "SentFaxes", "Contacts", "Kept"}));
    folders.folders.userFolders.clear();
    filed->Changed(nullptr, FXChangeHints::UserFolderRemoved);
    registry.accounts.clear();
    account->Changed(nullptr, FXChangeHints::AccountRemoved);
    EXPECT_EQ(Text(folders.Rows()), Text(QStringList{"PendingFaxes", "SentFaxes", "Contacts"}));
}

namespace {

// The demo account logged in at the simulator, listed under the test's application.
class FolderListQueueTest : public QueueTest {
protected:
    FolderListQueueTest() {
        account->SetParentIsApplication(true);
        registry.accounts = {account};
        // The folder is registered before the bind, so it has a row from the start, and as the
        // single user folder it is the last one.
        folders.folders.userFolders << filed;
        folders.Bind();
    }

    // Lists the simulator's incoming faxes 1 "Invoice" and 2 "Order".
    void ListTwoFaxes() {
        SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))}, {});
        // The requests go through OnWorker, and the count is read right after it, so the queue
        // must be complete by the time it returns.
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        ASSERT_EQ(account->IncomingQueue()->Count(), 2);
    }

    // Drops the items on the row; answers whether a filing started once the drop's own event
    // had returned, and lets it end.
    bool DropAndFile(const QList<std::shared_ptr<FXObject>>& items, const std::shared_ptr<FXObject>& from,
                     int row) {
        auto drag = std::make_shared<FXDrag>();
        drag->SetItem(QStringLiteral("ItemCount"), int(items.size()));
        // Items are numbered from 1: two faxes travel as ItemCount 2, Item1 and Item2. They are
        // stored as pointers to FXObject, the type under which a receiver has to ask for them.
        for (int i = 0; i < items.size(); ++i)
            drag->SetItem(QStringLiteral("Item%1").arg(i + 1), QVariant::fromValue(items[i]));
        drag->SetItem(QStringLiteral("Account"), QVariant::fromValue(from));
        folders.controller->EventDrop(drag, row);
        // The drop may only schedule the filing, so neither a worker nor a filed fax may exist
        // yet. The second check also means that the folder must be empty whenever this helper is
        // called.
        EXPECT_FALSE(folders.window.WorkersRunning()) << "filed inside the drop";
        EXPECT_EQ(filed->Count(), 0);
        // Delivers what the drop has posted, in place of the event loop's next turn. The answer is
        // taken before the wait, since afterwards no worker is left to see.
        QCoreApplication::sendPostedEvents();
        const bool started = folders.window.WorkersRunning();
        EXPECT_TRUE(WaitFor([&] { return !folders.window.WorkersRunning(); }));
        return started;
    }

    int FiledRow() const { return folders.window.list->RowCount() - 1; }

    // The faxes' subjects in the folder's index as a new reader finds it.
    QStringList SavedSubjects() const {
        // The folder gets the path alone, so whatever it lists was read from disk and not from the
        // object the drop filled. Where nothing was filed, the result is expected to be empty.
        FXLocalIncomingFolder saved;
        saved.SetJavaPath(filed->JavaPath());
        saved.Load();
        QStringList subjects;
        for (int i = 0; i < saved.Count(); ++i)
            subjects << saved.Fax(i)->Subject();
        return subjects;
    }

    std::shared_ptr<FXLocalIncomingFolder> filed = UserFolder(QStringLiteral("Filed"));
    FolderList folders{services, session};
};

} // namespace

TEST_F(FolderListQueueTest, AFullLoadOfAClosedAccountAddsNoRow) {
    SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))},
              {Outgoing(3, QStringLiteral("Reply"))});
    const QStringList before = folders.Rows();
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    ASSERT_EQ(account->IncomingQueue()->Count(), 2);
    // Proves that the notice really reached the application. Without this, unchanged rows could
    // simply mean that nothing had been sent.
    EXPECT_TRUE(services.ApplicationHints().contains(FXChangeHints::AllItemsAdded));
    EXPECT_EQ(Text(folders.Rows()), Text(before));
    EXPECT_EQ(Text(before), Text({"Account of demo", "PendingFaxes", "SentFaxes", "Contacts", "Filed"}));
}

TEST_F(FolderListQueueTest, DroppedFaxesAreFiledOnAWorkerInTheirOrder) {
    ListTwoFaxes();
    const std::shared_ptr<FXIncomingQueue> queue = account->IncomingQueue();
    // The faxes are dropped against their queue order, the second one first. Both the folder in
    // memory and its saved index must keep the order of the drop, "Order" before "Invoice".
    ASSERT_TRUE(DropAndFile({queue->Fax(1), queue->Fax(0)}, account, FiledRow()));
    ASSERT_EQ(filed->Count(), 2);
    EXPECT_EQ(filed->Fax(0)->Subject(), QStringLiteral("Order"));
    EXPECT_EQ(SavedSubjects(), (QStringList{"Order", "Invoice"}));
}

TEST_F(FolderListQueueTest, AFailedDownloadKeepsWhatWasFiledAndIsShown) {
    ListTwoFaxes();
    // The fault is set on the attachment of fax 2 only. Fax 1 comes first in the drop, so it is
    // already filed when the download fails, and it must stay in the folder and in the saved
    // index.
    simulator.SetFault(QStringLiteral("/fax/in/2/att1.tif"),
                       {{QStringLiteral("http_status"), 500}, {QStringLiteral("times"), 1}});
    services.ExpectErrors();
    const std::shared_ptr<FXIncomingQueue> queue = account->IncomingQueue();
    ASSERT_TRUE(DropAndFile({queue->Fax(0), queue->Fax(1)}, account, FiledRow()));
    EXPECT_EQ(filed->Count(), 1);
    EXPECT_EQ(SavedSubjects(), QStringList{"Invoice"});
    EXPECT_EQ(services.ReportedErrors().size(), 1);
}

TEST_F(FolderListQueueTest, DropsOfOtherKindsFileNothing) {
    ListTwoFaxes();
    const std::shared_ptr<FXObject> fax = account->IncomingQueue()->Fax(0);
    const std::shared_ptr<FXObject> contact = std::make_shared<FXContact>();
    const struct Case {
        const char* name;
        QList<std::shared_ptr<FXObject>> items;
        std::shared_ptr<FXObject> from;
        int row;
    } cases[] = {
        {"contacts", {contact}, account, FiledRow()},
        {"a contact after a fax", {fax, contact}, account, FiledRow()},
        {"no account", {fax}, contact, FiledRow()},
        {"onto the sent faxes", {fax}, account, FiledRow() - 2},
    };
    // One unsuitable item refuses the whole drop, even when a fax comes before it. The row two
    // above the last is SentFaxes: the closed account, PendingFaxes, SentFaxes, Contacts and Filed
    // are rows 0 to 4.
    for (const Case& test : cases) {
        EXPECT_FALSE(DropAndFile(test.items, test.from, test.row)) << test.name;
        EXPECT_EQ(filed->Count(), 0) << test.name;
    }
    EXPECT_TRUE(SavedSubjects().isEmpty());
}
