/*
 * Checks refreshing the queues and deleting faxes, server contacts, accounts and user folders. A
 * delete asks its question first and changes something only once that is confirmed, so each test
 * scripts the answer in prompts.answers before Run and waits with Finish before reading the
 * simulator, the model or the disk. browser.onFolders decides whether the selected folder or the
 * selected items are what gets deleted. The session passed to the action supplies the account list
 * that a deleted account is taken from.
 */
#include "QueueActionFixture.h"
#include "TestUserFolders.h"
#include "actions/FXDeleteAction.h"
#include "actions/FXDeleteThread.h"
#include "actions/FXRefreshAction.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>

TEST_F(QueueActions, RefreshIsShownAndEnabledByTheMainWindowsSelection) {
    const auto offline = NewAccount();
    const auto book = std::make_shared<FXAddressBook>();
    struct Row {
        const char* name;
        std::shared_ptr<FXAccount> selected;
        std::shared_ptr<FXObject> folder;
        bool enabled;
        bool visible;
    };
    // Enabled and visible do not depend on each other: an address book hides the action although
    // the online account keeps it enabled, and an offline account disables it while it stays in
    // view.
    const Row rows[] = {
        {"online account, its queue", account, account->IncomingQueue(), true, true},
        {"offline account", offline, offline->IncomingQueue(), false, true},
        {"no account", nullptr, nullptr, false, true},
        {"an address book", account, book, true, false},
    };
    for (const Row& row : rows) {
        browser.account = row.selected;
        browser.folder = row.folder;
        FXRefreshAction action(&browser);
        EXPECT_EQ(action.Enabled(), row.enabled) << row.name;
        EXPECT_EQ(action.Visible(), row.visible) << row.name;
    }
    // A viewer gets neither, whatever the main window has selected.
    HostViewer viewer;
    FXRefreshAction inViewer(&viewer);
    EXPECT_FALSE(inViewer.Enabled());
    EXPECT_FALSE(inViewer.Visible());
}

TEST_F(QueueActions, RefreshAsksOnceForEachOnlineAccountAndTakesTheNewItems) {
    // Adds an offline account beside the logged-in one, so that a request for each listed account
    // would give a count other than one.
    browser.accounts << NewAccount();
    // The third fax is put on the server alone. The account still lists the two it read in the
    // fixture, so a count of 3 at the end can come only from the refresh.
    SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order")),
               Incoming(3, QStringLiteral("Receipt"))},
              {});
    simulator.ResetCalls();
    FXRefreshAction action(&browser);
    action.Run();
    EXPECT_TRUE(action.Running()) << "the server part runs on a worker";
    Finish(action);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMyQueueUpdates")), 1)
        << "the offline account is skipped";
    EXPECT_EQ(account->IncomingQueue()->Count(), 3);
}

TEST_F(QueueActions, DeleteIsEnabledWhenEverySelectedItemCanGo) {
    // Changed in the model alone: In(1) becomes the fax that is still arriving and Out(0) the one
    // that failed to send. In(0) and Out(1) keep what the server listed.
    In(1)->SetState(2);
    Out(0)->SetState(8);
    const auto serverContact = std::make_shared<FXContact>();
    serverContact->SetKind(FXContact::KindServer);
    // This account differs from the fixture's by the right to delete entries, and it is not logged
    // in. The rows with the server contact therefore turn on the right and on there being an
    // account.
    const auto privileged = NewAccount();
    privileged->User()->SetCanDeleteAddressBookEntry(true);
    struct Row {
        const char* name;
        bool onFolders;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> items;
        std::shared_ptr<FXAccount> contactAccount;
        bool enabled;
    };
    const Row rows[] = {
        {"a queue in the folder list", true, account->IncomingQueue(), {}, nullptr, false},
        {"an account in the folder list", true, account, {}, nullptr, true},
        {"a received fax", false, nullptr, {In(0)}, nullptr, true},
        {"with one that is still arriving", false, nullptr, {In(0), In(1)}, nullptr, false},
        {"nothing selected", false, nullptr, {}, nullptr, false},
        {"a fax that failed to send", false, nullptr, {Out(0)}, nullptr, true},
        {"a fax waiting to be sent", false, nullptr, {Out(1)}, nullptr, false},
        {"a server entry, the user may delete entries", false, nullptr, {serverContact}, privileged, true},
        {"a server entry, the user may not", false, nullptr, {serverContact}, account, false},
        {"a server entry, no account", false, nullptr, {serverContact}, nullptr, false},
    };
    // Rows with onFolders set have no items and the others have no folder, so a row cannot pass by
    // way of the wrong selection.
    for (const Row& row : rows) {
        browser.onFolders = row.onFolders;
        browser.folder = row.folder;
        browser.items = row.items;
        browser.contactAccount = row.contactAccount;
        EXPECT_EQ(FXDeleteAction(&browser, session).Enabled(), row.enabled) << row.name;
    }

    HostViewer viewer;
    viewer.fax = In(0);
    EXPECT_TRUE(FXDeleteAction(&viewer, session).Enabled());
    // A newly made fax belongs to no folder, so there is nowhere to delete it from.
    viewer.fax = std::make_shared<FXIncomingFax>();
    EXPECT_FALSE(FXDeleteAction(&viewer, session).Enabled()) << "a fax in no folder";
}

TEST_F(QueueActions, DeleteChangesTheServerOnlyOnConfirmationAndKeepsTheModelOnAFault) {
    struct Row {
        const char* name;
        FXQuestion::Answer answer;
        bool fault;
        int calls;
        bool deleted;
    };
    // The calls follow from two selected faxes: one request each when confirmed, none when
    // cancelled, and a single one when the first is refused, since the run then stops.
    const Row rows[] = {
        {"confirmed", FXQuestion::Answer::Action, false, 2, true},
        {"cancelled", FXQuestion::Answer::Cancel, false, 0, false},
        {"a failure reported by the server", FXQuestion::Answer::Action, true, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The confirmed row empties the queue, so both faxes are put on the server again and read
        // back into the account for each row.
        SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))}, {});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        // Guards the next line, which takes both faxes by index.
        ASSERT_EQ(account->IncomingQueue()->Count(), 2);
        // These shared pointers keep the faxes alive after the queue lets go of them, so their
        // marks can still be read after the run.
        const QList<std::shared_ptr<FXObject>> faxes = {In(0), In(1)};
        HostBrowser window;
        window.items = faxes;
        window.show();
        prompts.answers = {row.answer};
        // Questions are recorded across the rows; cleared here, the count below shows that one
        // question is asked for both faxes together.
        prompts.questions.clear();
        if (row.fault) {
            services.ExpectErrors();
            simulator.SetFault(QStringLiteral("cmdDeleteQueueItem"),
                               {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
        }
        simulator.ResetCalls();
        const int errorsBefore = int(services.ReportedErrors().size());

        FXDeleteAction action(&window, session);
        action.Run();
        Finish(action);

        ASSERT_EQ(prompts.questions.size(), 1);
        EXPECT_EQ(prompts.questions.first().message, QStringLiteral("DeleteDoYouReallyWantToDeleteFaxes"));
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdDeleteQueueItem")), row.calls);
        // For a refused request the account's list is checked instead of the server's item.
        if (!row.fault) {
            EXPECT_EQ(ServerItem(QStringLiteral("incoming"), 1).isEmpty(), row.deleted);
        }
        EXPECT_EQ(account->IncomingQueue()->Count(), row.deleted ? 0 : 2);
        // After a cancel or a failure the faxes stay in the queue, and a mark left on one would
        // say that it is still about to be deleted.
        if (!row.deleted) {
            for (const auto& fax : faxes)
                EXPECT_FALSE(static_cast<FXFax&>(*fax).mMarkedForDeletion) << "left unmarked";
        }
        EXPECT_TRUE(window.ProgressMessage().isEmpty()) << "progress reset";
        // A cancelled run shows no progress at all, not even a reset, so the progress must not
        // start before the question is answered.
        if (row.answer == FXQuestion::Answer::Cancel)
            EXPECT_TRUE(window.ProgressMessages().isEmpty()) << "no progress shown";
        else
            EXPECT_EQ(window.ProgressMessages().value(0), QStringLiteral("DeleteDeletingProgress"));
        const auto errors = services.ReportedErrors();
        ASSERT_EQ(int(errors.size()) - errorsBefore, row.fault ? 1 : 0);
        if (row.fault) {
            EXPECT_EQ(errors.last().message, QStringLiteral("CmdDeleteQueueItemFailedMessage"));
        }
        simulator.ClearFaults();
    }
}

TEST_F(QueueActions, AViewerClosesOnlyOnceItsFaxIsDeleted) {
    // The cancel has to come first: the confirmed round removes fax 1, which both rounds open
    // through In(0).
    for (const FXQuestion::Answer answer : {FXQuestion::Answer::Cancel, FXQuestion::Answer::Action}) {
        // The viewer deletes itself when closed and the QPointer then turns null, which is how the
        // test tells closed from open.
        QPointer<HostViewer> viewer = new HostViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->fax = In(0);
        viewer->show();
        prompts.answers = {answer};
        FXDeleteAction action(viewer, session);
        action.Run();
        Finish(action);
        if (answer == FXQuestion::Answer::Cancel) {
            EXPECT_TRUE(viewer && viewer->isVisible()) << "declined: the viewer stays";
            // A single fax gets the question that names it: "delete ~1" with the subject Invoice
            // gives "delete Invoice".
            EXPECT_EQ(prompts.questions.last().message, QStringLiteral("delete Invoice"));
            // The declined viewer is still open and has no other owner, so it is removed by hand
            // before the next round.
            delete viewer;
        } else {
            // The close and the deletion that follows it go through the event loop, so they may
            // come after the worker has ended.
            ASSERT_TRUE(WaitFor([&] { return viewer.isNull(); })) << "closed after the deletion";
            EXPECT_TRUE(ServerItem(QStringLiteral("incoming"), 1).isEmpty());
        }
    }
}

TEST_F(QueueActions, AServerEntryWithoutAnAccountIsSkippedAndTheRunIsNotSuccessful) {
    const auto contact = std::make_shared<FXContact>();
    contact->SetKind(FXContact::KindServer);
    // The question is confirmed, so the skip comes from the deletion itself and not from a
    // declined dialog.
    prompts.answers = {FXQuestion::Answer::Action};
    TestProgress progress;
    // The thread object is used without the action around it, because the action is disabled for a
    // server entry without an account and could not show this path.
    FXDeleteThread thread({contact}, &progress, nullptr, session);
    OnWorker([&] { thread.Run(); });
    EXPECT_FALSE(thread.Successful());
    EXPECT_FALSE(thread.Busy());
    EXPECT_TRUE(services.LogLines()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Unable to delete server address book entry")));
    // The entry is skipped before anything is sent, so the server sees no request.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdDeleteServerAddressBookEntry")), 0);
}

TEST_F(QueueActions, DeletingAnAccountLogsItOutOnlyWhenOnlineAndTakesItOffTheList) {
    services.SetText(QStringLiteral("DeleteDoYouReallyWantToDeleteAccount"),
                     QStringLiteral("delete account ~1"));
    const auto offline = NewAccount();
    offline->SetName(QStringLiteral("Spare"));
    for (const auto& chosen : {offline, account}) {
        SCOPED_TRACE(chosen->Online() ? "online" : "offline");
        // Noted before the run, since the logout turns the online state to false and the expected
        // call count depends on it.
        const bool online = chosen->Online();
        registry.accounts = {account, offline};
        // Leaves just the chosen account in the list: in the first round the online account is
        // taken out and offline remains, in the second the other way round.
        registry.accounts.removeAll(chosen == offline ? account : offline);
        browser.onFolders = true;
        browser.folder = chosen;
        prompts.answers = {FXQuestion::Answer::Action};
        simulator.ResetCalls();
        FXDeleteAction action(&browser, session);
        ASSERT_TRUE(action.Enabled());
        action.Run();
        Finish(action);
        EXPECT_EQ(prompts.questions.last().message, QStringLiteral("delete account ") + chosen->Name());
        // An account that is already offline has no session to end, so no logout is sent for it.
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogout")), online ? 1 : 0);
        EXPECT_FALSE(chosen->Online());
        EXPECT_FALSE(registry.accounts.contains(chosen));
    }
}

// The delete works on the lists of the session it was given, whichever one is installed.
TEST_F(QueueActions, DeletingAnAccountTakesItOffTheListOfTheActionsOwnSession) {
    services.SetText(QStringLiteral("DeleteDoYouReallyWantToDeleteAccount"),
                     QStringLiteral("delete account ~1"));
    // A second context with an account list of its own, separate from the fixture's session.
    FXSessionContext own;
    TestAccountRegistry ownAccounts;
    own.SetAccounts(&ownAccounts);
    const auto spare = NewAccount();
    spare->SetName(QStringLiteral("Spare"));
    ownAccounts.accounts = {spare};
    // The spare account is in both lists, so the list that loses it shows which session the action
    // worked on.
    registry.accounts = {account, spare};
    browser.onFolders = true;
    browser.folder = spare;
    prompts.answers = {FXQuestion::Answer::Action};
    FXDeleteAction action(&browser, own);
    action.Run();
    Finish(action);
    EXPECT_TRUE(ownAccounts.accounts.isEmpty());
    EXPECT_EQ(registry.accounts, (QList<std::shared_ptr<FXAccount>>{account, spare}))
        << "the installed session's list stays as it was";
}

TEST_F(QueueActions, AUserFolderLeavesTheListAndOnlyADirectoryInsideUserFaxesIsRemoved) {
    // Built on the same session that the action gets below, so the action's removals are recorded
    // in folders.removed.
    TestUserFolders folders{session};
    folders.root = TemporaryHome::Path() + QStringLiteral("/User Faxes");
    struct Row {
        const char* name;
        QString directory;
        bool exists;
        bool removedFromDisk;
    };
    // A path has to be judged by where it leads and not by how it begins: "User Faxes/../Beside"
    // starts with the root but ends up next to it, so it stays on disk. The root itself is not
    // inside the root and stays too.
    const Row rows[] = {
        {"inside User Faxes", folders.root + QStringLiteral("/Invoices"), true, true},
        {"User Faxes itself", folders.root, true, false},
        {"elsewhere", TemporaryHome::Path() + QStringLiteral("/Elsewhere"), true, false},
        {"out through ..", folders.root + QStringLiteral("/../Beside"), true, false},
        {"missing", folders.root + QStringLiteral("/Gone"), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Makes sure that the root is there in every round, including the row whose own directory
        // is missing; mkpath also succeeds when the directory exists.
        QDir().mkpath(folders.root);
        if (row.exists) {
            QDir().mkpath(row.directory);
            // Puts a file in the directory, so removing it has to take its content along. The file
            // is closed at the end of this block, before the delete runs.
            QFile file(row.directory + QStringLiteral("/fax.tif"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        auto folder = std::make_shared<FXLocalIncomingFolder>();
        folder->SetName(QLatin1String(row.name));
        folder->SetFolder(row.directory);
        browser.onFolders = true;
        browser.folder = folder;
        prompts.answers = {FXQuestion::Answer::Action};
        FXDeleteAction action(&browser, session);
        ASSERT_TRUE(action.Enabled());
        action.Run();
        Finish(action);
        // The folder leaves the list in every row, whether or not its directory is removed or even
        // exists.
        EXPECT_TRUE(folders.removed.contains(folder));
        if (row.exists) {
            // Skipped for the missing directory, where there was nothing on disk to keep or
            // remove.
            EXPECT_EQ(QDir(row.directory).exists(), !row.removedFromDisk);
        }
    }
}
