/*
 * Chooses rows in the browser window's folder list and checks what follows: the controller bound
 * to the item list, the filter row, the keys the list takes and the status message. The account is
 * made locally, and the folders and address book come from the shared setup. Filter choices travel
 * from the pop-ups and the value field into the folder's controller, which keeps them while
 * another folder is shown. The filter test counts model resets to see how often the list is
 * rebuilt.
 */
#include "BrowserWindowFixture.h"

#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXSearchField.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/browser/FXAddressBookController.h"
#include "windows/browser/FXFolderController.h"
#include "windows/browser/FXPendingFaxesFolderController.h"
#include "windows/browser/FXSentFaxesFolderController.h"
#include "windows/browser/FXUserFolderController.h"

#include "support/EventWait.h"
#include "support/FileFaults.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The codes of a pop-up's rows, top to bottom.
std::vector<int> Codes(const FXPopupMenu* popup) {
    std::vector<int> codes;
    for (int row = 0; row < popup->count(); ++row)
        codes.push_back(popup->itemData(row).toInt());
    return codes;
}

// Serves as a predicate in the table of cases. A null controller gives false, since dynamic_cast
// of a null pointer is null.
template <class Controller> bool Is(FXListBoxController* controller) {
    return dynamic_cast<Controller*>(controller) != nullptr;
}

class BrowserWindowSelectionTest : public ::testing::Test {
protected:
    BrowserWindowSelectionTest() {
        account->SetName(QStringLiteral("Office"));
        account->SetParentIsApplication(true);
        registry.accounts << account;
        session.SetAccounts(&registry);
    }

    // The row of the folder list that shows the folder.
    int RowOf(const std::shared_ptr<FXObject>& folder) {
        // Opens the window if there is none yet, so a test must make its changes to the setup
        // before it first asks for a row.
        return browser.Window().FolderList()->Rows()->RowOf(folder.get());
    }

    TestServices services;
    TestSession session;
    TestAccountRegistry registry;
    std::shared_ptr<FXAccount> account = FXAccount::New();
    // Declared last and so destroyed first: the window goes, and the folders detach from the
    // session, while the session, services and accounts still exist.
    BrowserSetup browser{services, session};
};

} // namespace

TEST_F(BrowserWindowSelectionTest, EachKindOfFolderRowBindsItsListAndFilterFields) {
    FXBrowserWindow& window = browser.Window();
    const struct Case {
        const char* name;
        std::shared_ptr<FXObject> folder;
        std::shared_ptr<FXAccount> account;
        std::function<bool(FXListBoxController*)> controller;
        // The codes the filter's field pop-up must offer, in their order from the top; empty where
        // the filter row is hidden.
        std::vector<int> fields;
        // The filter field the list's controller starts with.
        int field;
    } cases[] = {
        {"offline account", account, account, [](FXListBoxController* c) { return c == nullptr; }, {}, 0},
        {"pending faxes",
         browser.folders.pending,
         nullptr,
         Is<FXPendingFaxesFolderController>,
         {1, 3, 4, 2, 5},
         1},
        {"sent faxes", browser.folders.sent, nullptr, Is<FXSentFaxesFolderController>, {1, 3, 4, 2, 5}, 1},
        {"address book", browser.book, nullptr, Is<FXAddressBookController>, {9, 10, 3, 11}, 9},
        {"user folder", browser.folders.filed, nullptr, Is<FXUserFolderController>, {2, 1, 4, 5, 6, 8, 3}, 2},
        {"nothing", nullptr, nullptr, [](FXListBoxController* c) { return c == nullptr; }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row -1 selects nothing, which must leave the window without a folder and the item list
        // without a controller.
        window.FolderList()->SetListIndex(c.folder ? RowOf(c.folder) : -1);
        EXPECT_EQ(window.SelectedFolder(), c.folder);
        EXPECT_EQ(window.SelectedAccount(), c.account);
        EXPECT_TRUE(c.controller(window.ItemList()->Controller().get()));
        EXPECT_EQ(Codes(window.BrowserFilterField()), c.fields);
        // An empty pop-up has no current data, which reads as 0; hence field 0 in the cases
        // without fields.
        EXPECT_EQ(window.BrowserFilterField()->currentData().toInt(), c.field);
        // The filter row shows for a folder of items only.
        EXPECT_EQ(window.BrowserFilterField()->isVisibleTo(&window), !c.fields.empty());
        EXPECT_TRUE(window.SelectedItems().isEmpty());
        // The address book keeps showing the last account chosen.
        EXPECT_EQ(window.ContactAccount(), account);
        // The flag must be down again after each selection, including those that bind no
        // controller.
        EXPECT_FALSE(window.Adjusting());
    }
    // The user folder controller lets go of its folder when another list takes its place.
    window.FolderList()->SetListIndex(RowOf(browser.folders.filed));
    auto* userFolders = window.ItemList()->Controller().get();
    window.FolderList()->SetListIndex(RowOf(browser.folders.sent));
    EXPECT_EQ(userFolders->Model(), nullptr);
}

TEST_F(BrowserWindowSelectionTest, TheFlagIsClearedWhenAControllerFails) {
    services.ExpectErrors();
    // Both the setup's book and the services' are replaced before the window is made, so that the
    // window's row is for the book that cannot be loaded.
    browser.book =
        std::make_shared<FXAddressBook>(Unloadable(TemporaryHome::Path() + QStringLiteral("/Book.nvb")));
    services.SetAddressBook(browser.book);
    FXBrowserWindow& window = browser.Window();
    window.FolderList()->SetListIndex(RowOf(browser.book));
    // Shows that the selection did fail; otherwise the check of the flag would say nothing about
    // failures.
    ASSERT_FALSE(services.ReportedErrors().isEmpty());
    EXPECT_FALSE(window.Adjusting());
}

TEST_F(BrowserWindowSelectionTest, TheFilterRowStoresTheUsersChoicesAndRebuildsOnce) {
    FXBrowserWindow& window = browser.Window();
    window.FolderList()->SetListIndex(RowOf(account));
    // An empty field pop-up reads as no field: the text conditions.
    window.BrowserFilterField_Change();
    EXPECT_EQ(Codes(window.BrowserFilterCondition()), (std::vector<int>{5, 6, 1, 2, 3, 4}));

    window.FolderList()->SetListIndex(RowOf(browser.folders.pending));
    // The value field can take the keyboard focus only in an active window, and the typing step
    // below depends on that.
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return window.isActiveWindow(); }, 5000));
    auto* controller = dynamic_cast<FXFolderController*>(window.ItemList()->Controller().get());
    ASSERT_NE(controller, nullptr);
    QSignalSpy resets(window.ItemList()->Rows(), &QAbstractItemModel::modelReset);
    controller->Populate();
    // One rebuild may reset the model more than once, so the resets of a single Populate() serve
    // as the unit. If it were 2, typing two letters would have to give 4.
    const qsizetype perRebuild = resets.count();
    ASSERT_GT(perRebuild, 0);

    // The steps run in order on one filter row, each starting from what the last one left. The
    // first changes the field but not the empty value, so it causes no rebuild.
    const struct Step {
        const char* name;
        std::function<void()> act;
        int field;
        int condition;
        QString value;
        bool valueEnabled;
        // Rebuilds of the list the step causes: one per change of the value.
        int rebuilds;
    } steps[] = {
        {"choose the date", [&] { window.BrowserFilterField()->setCurrentIndex(4); }, 5, 1, {}, true, 0},
        {"choose is empty of the sender",
         [&] {
             // Positions, not codes: the pending folder's fields are 1, 3, 4, 2, 5, so position 3
             // is field 2. In the text conditions 5, 6, 1, 2, 3, 4, position 3 is condition 2, and
             // position 4 in the next step is condition 3.
             window.BrowserFilterField()->setCurrentIndex(3);
             // This condition needs no text: the value becomes a single space and its field is
             // disabled. Choosing "contains" next empties and enables it again, so each of the two
             // steps changes the value once.
             window.BrowserFilterCondition()->setCurrentIndex(3);
         },
         2, 2, QStringLiteral(" "), false, 1},
        {"choose contains", [&] { window.BrowserFilterCondition()->setCurrentIndex(4); }, 2, 3, {}, true, 1},
        {"type a value",
         [&] {
             window.BrowserFilterValue()->setFocus();
             // Each key changes the value, first to "a" and then to "ab", which makes two
             // rebuilds.
             QTest::keyClick(window.BrowserFilterValue(), Qt::Key_A);
             QTest::keyClick(window.BrowserFilterValue(), Qt::Key_B);
         },
         2, 3, QStringLiteral("ab"), true, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        resets.clear();
        step.act();
        // The controller's stored filter and the visible value field are both checked, as they
        // must agree after each step.
        EXPECT_EQ(controller->FilterField, step.field);
        EXPECT_EQ(controller->FilterCondition, step.condition);
        EXPECT_EQ(controller->FilterValue, step.value);
        EXPECT_EQ(window.BrowserFilterValue()->Text(), step.value);
        EXPECT_EQ(window.BrowserFilterValue()->isEnabled(), step.valueEnabled);
        EXPECT_EQ(resets.count(), step.rebuilds * perRebuild);
    }

    // Another folder and back: the filter row shows what the controller kept, rebuilding nothing more.
    window.FolderList()->SetListIndex(RowOf(browser.folders.sent));
    resets.clear();
    window.FolderList()->SetListIndex(RowOf(browser.folders.pending));
    // Field 2, condition 3 and "ab" are what the last step left in the controller.
    EXPECT_EQ(window.BrowserFilterField()->currentData().toInt(), 2);
    EXPECT_EQ(window.BrowserFilterCondition()->currentData().toInt(), 3);
    EXPECT_EQ(window.BrowserFilterValue()->Text(), QStringLiteral("ab"));
    EXPECT_EQ(controller->FilterValue, QStringLiteral("ab"));
}

TEST_F(BrowserWindowSelectionTest, TheItemListTakesItsCommandKeysEvenWhenTheyDoNothing) {
    FXBrowserWindow& window = browser.Window();
    window.FolderList()->SetListIndex(RowOf(browser.folders.sent));
    const struct Case {
        Qt::Key key;
        bool handled;
    } cases[] = {
        {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Backspace, true},
        {Qt::Key_Delete, true}, {Qt::Key_A, false},    {Qt::Key_Down, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Given straight to the handler, whose result tells whether the key was taken. The letter
        // and the arrow key must be refused, which leaves them to the list.
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier);
        EXPECT_EQ(window.ItemList_KeyDown(&event), c.handled);
    }
}

TEST_F(BrowserWindowSelectionTest, TheAddressBooksStatusCountsTheRowsItsListShows) {
    // Three wordings by number of rows: 0 gives "No items", 1 gives "1 item", and 3 fills in ~1 to
    // give "3 items".
    services.SetText(QStringLiteral("BrowserStatusAddressBookItemsNone"), QStringLiteral("No items"));
    services.SetText(QStringLiteral("BrowserStatusAddressBookItemsOne"), QStringLiteral("1 item"));
    services.SetText(QStringLiteral("BrowserStatusAddressBookItemsMultiple"), QStringLiteral("~1 items"));
    const auto contact = [](const QString& name, int kind) {
        auto made = std::make_shared<FXContact>();
        made->SetValue(QStringLiteral("FullName"), name);
        made->SetKind(kind);
        return made;
    };
    account->Contacts() << contact(QStringLiteral("Harbour Legal"), FXContact::KindServer)
                        << contact(QStringLiteral("Acme"), FXContact::KindServer);
    const std::shared_ptr<FXAccount> other = FXAccount::New();
    other->SetName(QStringLiteral("Home"));
    other->SetParentIsApplication(true);
    // Registered before the window is made, so that it has a row to choose.
    registry.accounts << other;
    FXBrowserWindow& window = browser.Window();

    const struct Case {
        const char* name;
        // Chosen before the address book, whose server contacts it then shows.
        std::shared_ptr<FXAccount> account;
        // Adds a local contact to the book, which stays there for the cases after it. The third
        // case thus shows 2 server contacts and 1 local one, and the last shows the local one
        // alone because its account has none.
        bool localContact;
        int rows;
        const char* status;
    } cases[] = {
        {"server contacts only", account, false, 2, "2 items"},
        {"another account's, none", other, false, 0, "No items"},
        {"a local contact beside them", account, true, 3, "3 items"},
        {"the local contact alone", other, false, 1, "1 item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The account is chosen first and any contact added before the book is selected, so the
        // list is built from both.
        window.FolderList()->SetListIndex(RowOf(c.account));
        if (c.localContact)
            browser.book->Append(contact(QStringLiteral("Ann Lee"), FXContact::KindLocal));
        window.FolderList()->SetListIndex(RowOf(browser.book));
        EXPECT_EQ(window.ItemList()->RowCount(), c.rows);
        EXPECT_EQ(window.StaticMessage(), QLatin1String(c.status));
    }
}
