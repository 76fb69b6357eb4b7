/*
 * Drives the main window with a two-contact address book and checks which contact commands it
 * offers, what Duplicate makes and how a failing command is recorded. The tests select a folder
 * row, then item rows, and then ask the window and the shared menu bar to bring buttons and menu
 * items up to date before reading them. The commands sit in an application-wide register that
 * holds pointers to the fixture's members, so the fixture must clear it before those members go.
 */
#include "BrowserWindowFixture.h"
#include "actions/FXApplicationActions.h"
#include "actions/FXNewContactAction.h"
#include "actions/FXNewGroupAction.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "support/TestSession.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The main window on the address book, with the application's new contact and group commands
// registered as the client registers them.
class BrowserAddressBookCommands : public ::testing::Test {
protected:
    BrowserAddressBookCommands() {
        FXApplicationActions::Register(QStringLiteral("MenuNewContact"), &newContact);
        FXApplicationActions::Register(QStringLiteral("MenuNewGroup"), &newGroup);
        for (const char* name : {"Ann", "Bob"}) {
            auto contact = std::make_shared<FXContact>();
            contact->SetValue(QStringLiteral("FullName"), QLatin1String(name));
            contact->SetKind(FXContact::KindLocal);
            browser.book->Append(contact);
        }
    }
    // Runs before the members are destroyed, so the register never points to an action that is
    // gone.
    ~BrowserAddressBookCommands() override { FXApplicationActions::Clear(); }

    int RowOf(const std::shared_ptr<FXObject>& folder) {
        return browser.Window().FolderList()->Rows()->RowOf(folder.get());
    }
    // Asks whether the button would be visible if its parent were, so the answer does not depend
    // on the window being on screen.
    bool Shown(const char* button) {
        FXToolbarButton* control = browser.Window().ToolbarButton(QLatin1String(button));
        return control->isVisibleTo(control->parentWidget());
    }

    TestServices services;
    TestSession session;
    BrowserSetup browser{services, session};
    FXNewContactAction newContact;
    FXNewGroupAction newGroup;
};

} // namespace

TEST_F(BrowserAddressBookCommands, TheButtonsAndTheDuplicateItemFollowTheAddressBooksSelection) {
    FXBrowserWindow& window = browser.Window();
    // New contact is expected to be enabled in all three cases, even while hidden, so it has no
    // column of its own. New group and Duplicate also need selected contacts. The last case must
    // stay last, because its selection is what Duplicate works on after the loop.
    const struct Case {
        const char* name;
        std::shared_ptr<FXObject> folder;
        bool selectAll;
        bool buttonsShown;
        bool groupEnabled;
        bool duplicateEnabled;
    } cases[] = {
        {"pending faxes", browser.folders.pending, false, false, false, false},
        {"address book, nothing selected", browser.book, false, true, false, false},
        {"address book, both contacts", browser.book, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.FolderList()->SetListIndex(RowOf(c.folder));
        if (c.selectAll)
            for (int row = 0; row < window.ItemList()->RowCount(); ++row)
                window.ItemList()->SetSelected(row, true);
        // Menu items and buttons are refreshed by separate calls: this one for the toolbar,
        // UpdateMenus below for the Duplicate item.
        window.EnableControls();
        EXPECT_EQ(Shown("BrowserNewContact"), c.buttonsShown);
        EXPECT_EQ(Shown("BrowserNewGroup"), c.buttonsShown);
        EXPECT_TRUE(window.ToolbarButton(QStringLiteral("BrowserNewContact"))->isEnabled());
        EXPECT_EQ(window.ToolbarButton(QStringLiteral("BrowserNewGroup"))->isEnabled(), c.groupEnabled);
        FXMenuBar::Instance()->UpdateMenus(&window);
        EXPECT_EQ(window.MenuItem(QStringLiteral("MenuDuplicate"))->Enabled(), c.duplicateEnabled);
    }

    ASSERT_TRUE(FXMenuBar::Instance()->Dispatch(window.MenuItem(QStringLiteral("MenuDuplicate")), &window));
    QStringList names;
    for (int i = 0; i < browser.book->Count(nullptr); ++i)
        names << std::dynamic_pointer_cast<FXContact>(browser.book->Item(i))
                     ->Value(QStringLiteral("FullName"))
                     .toString();
    // Both selected contacts are copied, and the copies follow the originals in the book: Ann and
    // Bob give Ann 2 and Bob 2 at the end.
    EXPECT_EQ(names, (QStringList{"Ann", "Bob", "Ann 2", "Bob 2"}));
}

// A command that fails while it runs adds its own name to the error's trail and lets it go on.
TEST_F(BrowserAddressBookCommands, AFailingCommandAddsItsNameToTheTrail) {
    FXBrowserWindow& window = browser.Window();
    window.FolderList()->SetListIndex(RowOf(browser.book));
    for (int row = 0; row < window.ItemList()->RowCount(); ++row)
        window.ItemList()->SetSelected(row, true);
    // The book goes away under the window: both commands find nothing to work on.
    services.SetAddressBook(nullptr);
    for (const char* command : {"MenuDuplicate", "MenuExport"}) {
        SCOPED_TRACE(command);
        QStringList trail;
        try {
            // The handler is run by name, not dispatched from its menu item, so the command starts
            // although its book is gone.
            window.MenuHandlers().Run(QLatin1String(command));
            ADD_FAILURE() << "the command ran";
        } catch (const NilObjectException&) {
            // The exception has to be taken inside the handler, since std::current_exception gives
            // null once the handler is left.
            trail = ExceptionExtensions::Records(std::current_exception());
        }
        // The command's own record must be the last one, for example
        // FXBrowserWindow.MenuDuplicate(). The whole trail is printed if it is not.
        EXPECT_EQ(trail.last(), QStringLiteral("FXBrowserWindow.%1()").arg(QLatin1String(command)))
            << trail.join(QLatin1Char('|')).toStdString();
    }
}

// Another client window in front, as one is that was activated last, leaves the main window's
// buttons as its own selection says.
TEST_F(BrowserAddressBookCommands, AnotherWindowInFrontLeavesTheButtonsAsTheAddressBookSays) {
    FXBrowserWindow& window = browser.Window();
    window.FolderList()->SetListIndex(RowOf(browser.book));
    FXWindow other;
    other.show();
    // The activation is sent as an event, which is handled before sendEvent returns, so the test
    // does not depend on the desktop giving the new window focus. The assertion below then
    // confirms that the other window really is first in the list.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&other, &activate);
    ASSERT_EQ(FXWindow::Windows().first(), &other);
    window.EnableControls();
    EXPECT_TRUE(Shown("BrowserNewContact"));
    EXPECT_TRUE(Shown("BrowserNewGroup"));
}
