/*
 * Checks how the main window's toolbar, menus, status line and filter field follow the selected
 * folder and faxes, and that a command acts only where it applies. The fixture puts an online and
 * an offline account in the registry and loads the online one's queues from the simulator through
 * a request on a worker. Tests then select rows, read the state of the controls, or run a command
 * and count the calls that reach the simulator. Folder rows come first in each test, since the
 * item list shows the faxes of the selected folder.
 */
#include "BrowserWindowFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXSearchField.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "ui/pageview/FXPicturePane.h"

#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <QCheckBox>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The order matters: Buttons() walks this list and the results are compared as one string, so the
// expected lists in the cases must name their buttons in the same order.
const QStringList kCommandButtons = {
    "BrowserLogin",   "BrowserNewFax", "BrowserView",       "BrowserAssign",  "BrowserEdit",
    "BrowserFile",    "BrowserHold",   "BrowserNewContact", "BrowserRefresh", "BrowserNewGroup",
    "BrowserForward", "BrowserResend", "BrowserReject",     "BrowserDelete",
};

// The online account has one incoming fax, ID 1, and three outgoing ones: 11 waiting, 12 and 13
// held. The offline account stays empty.
class BrowserWindowEnablingTest : public QueueTest {
protected:
    BrowserWindowEnablingTest() {
        offline->SetName(QStringLiteral("Offline"));
        offline->SetParentIsApplication(true);
        account->SetParentIsApplication(true);
        registry.accounts << account << offline;
        SetQueues({Incoming(1, QStringLiteral("Invoice"))},
                  {Outgoing(11, QStringLiteral("Waiting")), Held(12, QStringLiteral("Held")),
                   Held(13, QStringLiteral("Also held"))});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    }

    // An outgoing fax as the simulator sends it, with its state overwritten by 2, which the tests
    // below treat as held.
    static QJsonObject Held(int id, const QString& subject) {
        QJsonObject fax = Outgoing(id, subject);
        fax[QStringLiteral("State")] = 2;
        return fax;
    }

    // The names of kCommandButtons whose buttons pass the test, in toolbar order, as one line.
    std::string Buttons(const std::function<bool(FXToolbarButton*)>& test) {
        // For the offline account, asking for the enabled buttons gives "BrowserLogin
        // BrowserEdit". With no match the line is empty, as in the case where nothing is selected.
        QStringList names;
        for (const QString& name : kCommandButtons)
            if (test(browser.Window().ToolbarButton(name)))
                names << name;
        return names.join(QLatin1Char(' ')).toStdString();
    }

    std::shared_ptr<FXAccount> offline = FXAccount::New();
    BrowserSetup browser{services, session};
};

} // namespace

TEST_F(BrowserWindowEnablingTest, TheToolbarFollowsTheSelection) {
    FXBrowserWindow& window = browser.Window();
    // Opened after the login: the account's row opens onto its queues when the user asks.
    window.FolderList()->SetExpanded(window.FolderList()->Rows()->RowOf(account.get()), true);
    // Both queues are cast to the common base type so that they fit the table's folder field and
    // can be compared with it below.
    const auto incoming = std::static_pointer_cast<FXObject>(account->IncomingQueue());
    const auto outgoing = std::static_pointer_cast<FXObject>(account->OutgoingQueue());
    const struct Case {
        const char* name;
        std::shared_ptr<FXObject> folder;
        // The IDs of the faxes selected in the item list.
        QList<int> faxes;
        // Sets both the user's permission and the account's own choice to show all users.
        bool allowShowAllUsers;
        QStringList enabled;
        QStringList hidden;
        // The face is the look the button currently wears. The button keeps its name, so
        // BrowserLogin can wear the face BrowserLogout.
        const char* loginFace;
        const char* holdFace;
        // Stands for two checks on the box: that it is shown and that it is ticked.
        bool showAllUsers;
    } cases[] = {
        // The new fax command is shown and disabled until the program can write faxes.
        {"nothing",
         nullptr,
         {},
         false,
         {},
         {"BrowserAssign", "BrowserFile"},
         "BrowserLogin",
         "BrowserHold",
         false},
        {"offline account",
         offline,
         {},
         false,
         {"BrowserLogin", "BrowserEdit"},
         {"BrowserAssign", "BrowserFile"},
         "BrowserLogin",
         "BrowserHold",
         false},
        {"online account",
         account,
         {},
         false,
         {"BrowserLogin", "BrowserEdit", "BrowserRefresh"},
         {"BrowserAssign", "BrowserFile"},
         "BrowserLogout",
         "BrowserHold",
         false},
        {"incoming queue",
         incoming,
         {},
         false,
         {"BrowserLogin", "BrowserRefresh"},
         {"BrowserEdit", "BrowserHold"},
         "BrowserLogout",
         "BrowserHold",
         false},
        {"incoming queue, all users allowed",
         incoming,
         {1},
         true,
         {"BrowserLogin", "BrowserView", "BrowserAssign", "BrowserFile", "BrowserRefresh", "BrowserForward"},
         {"BrowserEdit", "BrowserHold"},
         "BrowserLogout",
         "BrowserHold",
         true},
        {"waiting fax",
         outgoing,
         {11},
         false,
         {"BrowserLogin", "BrowserView", "BrowserEdit", "BrowserHold", "BrowserRefresh", "BrowserForward",
          "BrowserReject"},
         {"BrowserAssign", "BrowserFile"},
         "BrowserLogout",
         "BrowserHold",
         false},
        {"held faxes",
         outgoing,
         {12, 13},
         false,
         {"BrowserLogin", "BrowserView", "BrowserHold", "BrowserRefresh", "BrowserForward", "BrowserReject"},
         {"BrowserAssign", "BrowserFile"},
         "BrowserLogout",
         "BrowserRelease",
         false},
        // The waiting fax chosen first gave the hold face, which the held one leaves disabled.
        {"waiting and held faxes",
         outgoing,
         {11, 12},
         false,
         {"BrowserLogin", "BrowserView", "BrowserRefresh", "BrowserForward", "BrowserReject"},
         {"BrowserAssign", "BrowserFile"},
         "BrowserLogout",
         "BrowserHold",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account->User()->SetAllowShowAllUsers(c.allowShowAllUsers);
        account->SetShowAllUsers(c.allowShowAllUsers);
        FXListBox* folders = window.FolderList();
        folders->SetListIndex(c.folder ? folders->Rows()->RowOf(c.folder.get()) : -1);
        // Neighbouring cases often select the same row, as the two for the incoming queue do, and
        // differ only in the user's settings. The controls are therefore refreshed here by an
        // explicit call.
        window.EnableControls();
        FXListBox* items = window.ItemList();
        // Cases on the same folder would otherwise add up: the held faxes 12 and 13 would join the
        // waiting fax 11 from the case before.
        items->clearSelection();
        // Faxes are selected one at a time in the order listed, and that order counts: 11 before
        // 12 is what leaves the hold face in the last case.
        for (const int id : c.faxes) {
            // The two queues return pointers to different fax types, so one branch is cast to the
            // base type to give the expression a single type.
            const FXObject* fax =
                c.folder == incoming
                    ? static_cast<const FXObject*>(account->IncomingQueue()->ListedWithID(FXFaxID(id)))
                    : account->OutgoingQueue()->ListedWithID(FXFaxID(id));
            items->SetSelected(items->Rows()->RowOf(fax), true);
        }
        EXPECT_EQ(window.SelectedItems().size(), c.faxes.size());
        // EnableControls is not called again after the faxes are selected, so the buttons have to
        // follow the item selection by themselves.
        EXPECT_EQ(Buttons([](FXToolbarButton* button) { return button->isEnabled(); }),
                  c.enabled.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(Buttons([&](FXToolbarButton* button) { return !button->isVisibleTo(&window); }),
                  c.hidden.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(window.ToolbarButton(QStringLiteral("BrowserLogin"))->property("FXFace").toString(),
                  QLatin1String(c.loginFace));
        EXPECT_EQ(window.ToolbarButton(QStringLiteral("BrowserHold"))->property("FXFace").toString(),
                  QLatin1String(c.holdFace));
        EXPECT_EQ(window.BrowserShowAllUsers()->isVisibleTo(&window), c.showAllUsers);
        EXPECT_EQ(window.BrowserShowAllUsers()->isChecked(), c.showAllUsers);
        // The filter field belongs to folders that list items: it is hidden with nothing selected
        // and on either account's row, and shown on a queue.
        EXPECT_EQ(window.BrowserFilterField()->isVisibleTo(&window),
                  c.folder && !std::dynamic_pointer_cast<FXAccount>(c.folder));
    }
}

// Logins that another window ran before the main window existed (a quick fax's composer at a
// cold start) told it nothing: at its first showing it shows the accounts as they are, the
// online one open on its login folder with its status line, its Logout and its unviewed count.
TEST_F(BrowserWindowEnablingTest, AWindowFirstShownAfterTheLoginsShowsTheAccountsAsTheyAre) {
    // The incoming text is the one for a single fax and the outgoing text the one for several,
    // with ~1 replaced by the number. One incoming and three outgoing faxes therefore read "1 in 3
    // out".
    services.SetText(QStringLiteral("BrowserStatusIncomingFaxesOne"), QStringLiteral("1 in"));
    services.SetText(QStringLiteral("BrowserStatusOutgoingFaxesMultiple"), QStringLiteral("~1 out"));
    for (const bool incomingOnLogin : {true, false}) {
        SCOPED_TRACE(incomingOnLogin);
        // Set before the window is made, because the window has to pick its folder from this when
        // it is first shown.
        account->SetOpenIncomingOnLogin(incomingOnLogin);
        // Ownership is released first, so that the window is deleted once, here, and not a second
        // time when the pointer gets its new window.
        FXWindow::Delete(browser.window.release());
        browser.window = std::make_unique<FXBrowserWindow>(session);
        FXBrowserWindow& window = *browser.window;
        // Starts at a value no count can have, so the check below fails if the receiver is never
        // called.
        int badge = -1;
        window.SetBadgeReceiver([&](int count) { badge = count; });
        window.SetAutomaticLoginsClaim([] { return false; });
        window.Show();

        // Unlike the other tests, this one never opens the account's row itself, so the window
        // must have done it while being shown.
        EXPECT_TRUE(window.FolderList()->Expanded(window.FolderList()->Rows()->RowOf(account.get())));
        // The second round turns the setting off and expects the outgoing queue instead.
        EXPECT_EQ(window.SelectedFolder(),
                  incomingOnLogin ? std::static_pointer_cast<FXObject>(account->IncomingQueue())
                                  : std::static_pointer_cast<FXObject>(account->OutgoingQueue()));
        EXPECT_EQ(window.ToolbarButton(QStringLiteral("BrowserLogin"))->property("FXFace").toString(),
                  QStringLiteral("BrowserLogout"));
        EXPECT_TRUE(window.ToolbarButton(QStringLiteral("BrowserLogin"))->isEnabled());
        EXPECT_EQ(window.StaticMessage(), QStringLiteral("1 in 3 out"));
        EXPECT_EQ(badge, 1);
    }
}

TEST_F(BrowserWindowEnablingTest, AButtonRunsTheCommandThatAppliesOrNone) {
    FXBrowserWindow& window = browser.Window();
    // The window's only workers here are the commands': no preview of the selection is fetched.
    window.PreviewPane()->hide();
    window.FolderList()->SetExpanded(window.FolderList()->Rows()->RowOf(account.get()), true);
    window.FolderList()->SetListIndex(window.FolderList()->Rows()->RowOf(account->OutgoingQueue().get()));
    // The last two fields are the numbers of suspend and unsuspend calls expected, one call for
    // each selected fax: holding 11 gives one, releasing 12 and 13 gives two.
    const struct Case {
        const char* name;
        QList<int> faxes;
        int holds;
        int releases;
    } cases[] = {
        {"waiting", {11}, 1, 0},
        {"held", {12, 13}, 0, 2},
        {"waiting and held", {11, 12}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round loads the queues afresh, since the command run in the round before may have
        // changed the state of a fax.
        SetQueues({}, {Outgoing(11, QStringLiteral("Waiting")), Held(12, QStringLiteral("Held")),
                       Held(13, QStringLiteral("Also held"))});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        // Comes after the fetch, so that only calls made by the button's command are counted.
        simulator.ResetCalls();
        FXListBox* items = window.ItemList();
        items->clearSelection();
        for (const int id : c.faxes)
            items->SetSelected(items->Rows()->RowOf(account->OutgoingQueue()->ListedWithID(FXFaxID(id))),
                               true);

        // The signal is emitted directly, which works even on a disabled button. With a waiting
        // and a held fax selected, the command itself must therefore decline.
        emit window.ToolbarButton(QStringLiteral("BrowserHold"))->Action();
        // A command that does not apply never starts.
        EXPECT_EQ(window.WorkersRunning(), c.holds + c.releases > 0);
        // The calls are made on a worker, so they are counted only once it has finished.
        ASSERT_TRUE(WaitFor([&] { return !window.WorkersRunning(); }, 10000));
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSuspendQueueItem")), c.holds);
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdUnsuspendQueueItem")), c.releases);
    }
}

TEST_F(BrowserWindowEnablingTest, ClearInTheFilterFieldClearsItsTextAndDeletesNothing) {
    FXBrowserWindow& window = browser.Window();
    // A delete would be the window's only worker: no preview of the selection is fetched.
    window.PreviewPane()->hide();
    // Keyboard focus is given only to widgets of the active window, so the window has to be active
    // before the focus checks below can succeed.
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return window.isActiveWindow(); }, 5000));
    window.FolderList()->SetExpanded(window.FolderList()->Rows()->RowOf(account.get()), true);
    window.FolderList()->SetListIndex(window.FolderList()->Rows()->RowOf(account->IncomingQueue().get()));
    FXListBox* items = window.ItemList();
    // The item list has the focus and a selected fax first, the state in which Clear could mean
    // deleting that fax. The focus then moves to the filter field, and Clear must follow it.
    items->setFocus();
    ASSERT_TRUE(WaitFor([&] { return window.FocusedOnItems(); }, 5000));
    items->SetSelected(0, true);
    ASSERT_EQ(window.SelectedItems().size(), 1);

    window.BrowserFilterValue()->setFocus();
    ASSERT_TRUE(WaitFor([&] { return window.BrowserFilterValue()->hasFocus(); }, 5000));
    // The sender's start: the fax stays listed, and selected once more after the rebuild.
    QTest::keyClicks(window.BrowserFilterValue(), QStringLiteral("ac"));
    // Selected again so that a delete would have something to work on. Without a selected fax, the
    // checks at the end would pass for the wrong reason.
    items->SetSelected(0, true);
    ASSERT_EQ(window.SelectedItems().size(), 1);
    simulator.ResetCalls();
    FXMenuItem* clear = window.MenuItem(QStringLiteral("EditClear"));
    FXMenuBar::Instance()->UpdateMenus(&window);
    EXPECT_TRUE(clear->Enabled());
    EXPECT_TRUE(FXMenuBar::Instance()->Dispatch(clear, &window));
    EXPECT_EQ(window.BrowserFilterValue()->Text(), QString());
    // Read straight after the dispatch with no wait, because a delete would already have started
    // its worker by now.
    EXPECT_FALSE(window.WorkersRunning());
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdDeleteQueueItem")), 0);
    EXPECT_EQ(account->IncomingQueue()->Count(), 1);
}

TEST_F(BrowserWindowEnablingTest, ANewLanguageKeepsTheFacesTheSelectionGave) {
    FXBrowserWindow& window = browser.Window();
    const struct Case {
        const char* name;
        std::shared_ptr<FXObject> folder;
        const char* caption;
        const char* menu;
    } cases[] = {
        {"online account", account, "Abmelden", "Logout-Menu"},
        {"offline account", offline, "Anmelden", "Login-Menu"},
    };
    // The texts change after the window was built, so the new captions can appear only if Localize
    // reads them again.
    services.SetText(QStringLiteral("BrowserLogout"), QStringLiteral("Abmelden"));
    services.SetText(QStringLiteral("BrowserLogin"), QStringLiteral("Anmelden"));
    services.SetText(QStringLiteral("MenuLogout"), QStringLiteral("Logout-Menu"));
    services.SetText(QStringLiteral("MenuLogin"), QStringLiteral("Login-Menu"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.FolderList()->SetListIndex(window.FolderList()->Rows()->RowOf(c.folder.get()));
        // Localize has to fetch the text of the face in use, not the one of the button's own name:
        // for the online account, BrowserLogin must show the text of BrowserLogout, "Abmelden".
        window.Localize();
        EXPECT_EQ(window.ToolbarButton(QStringLiteral("BrowserLogin"))->Caption, QLatin1String(c.caption));
        // The menu item works the same way: it is still looked up as MenuLogin while its caption
        // comes from MenuLogout for the online account. No menu update runs in between, so
        // Localize alone must get it right.
        EXPECT_EQ(window.MenuItem(QStringLiteral("MenuLogin"))->Caption(), QLatin1String(c.menu));
    }
    // Menu items belong to the UI thread.
    EXPECT_THROW(OnWorker([&] { window.MenuItem(QStringLiteral("MenuLogin")); }), WrongThreadException);
}
