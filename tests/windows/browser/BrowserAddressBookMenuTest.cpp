/*
 * Checks when the main window offers the export and publish commands for the address book, and
 * that exporting opens a file dialog for it. Export depends on the selected folder alone, while
 * publishing depends on the selected account being online and on a setting of its user. Each check
 * selects a folder row first and then updates the menus, because that update is what carries the
 * selection over to the items.
 */
#include "BrowserWindowFixture.h"

#include "actions/FileDialogAnswers.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "rpc/QueueFixture.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"

#include <gtest/gtest.h>

namespace {

// The main window with the logged-in demo account and an offline one listed beside the
// address book.
class BrowserAddressBookMenuTest : public QueueTest {
protected:
    BrowserAddressBookMenuTest() {
        offline->SetName(QStringLiteral("Offline"));
        // The offline account's user has the web client as well, so being offline is the one thing
        // that keeps Publish disabled for it.
        offline->User()->SetWebClientEnabled(true);
        for (const auto& each : {account, offline}) {
            each->SetParentIsApplication(true);
            registry.accounts << each;
        }
    }

    bool Enabled(FXBrowserWindow& window, const char* item) {
        FXMenuBar::Instance()->UpdateMenus(&window);
        return window.MenuItem(QLatin1String(item))->Enabled();
    }

    std::shared_ptr<FXAccount> offline = FXAccount::New();
    BrowserSetup browser{services, session};
};

} // namespace

TEST_F(BrowserAddressBookMenuTest, ExportFollowsTheAddressBookAndPublishTheAccountAndItsUser) {
    FXBrowserWindow& window = browser.Window();
    const struct Case {
        const char* name;
        std::shared_ptr<FXObject> folder;
        bool webClient;
        bool exportEnabled;
        bool publishEnabled;
    } cases[] = {
        {"nothing", nullptr, true, false, false},
        {"the address book", browser.book, true, true, false},
        {"online account, web client", account, true, false, true},
        {"online account, no web client", account, false, false, false},
        {"offline account", offline, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two online cases select the same row and differ only in this setting, so the menu
        // update has to read the user again and not rely on a change of selection.
        account->User()->SetWebClientEnabled(c.webClient);
        FXListBox* folders = window.FolderList();
        folders->SetListIndex(c.folder ? folders->Rows()->RowOf(c.folder.get()) : -1);
        EXPECT_EQ(Enabled(window, "MenuExport"), c.exportEnabled);
        EXPECT_EQ(Enabled(window, "MenuPublishAddressBook"), c.publishEnabled);
    }
}

TEST_F(BrowserAddressBookMenuTest, FileExportOpensTheWindowsSheetForTheBook) {
    FXBrowserWindow& window = browser.Window();
    window.FolderList()->SetListIndex(window.FolderList()->Rows()->RowOf(browser.book.get()));
    FileDialogAnswers dialogs;
    // The one answer queued for the dialog is a null string, so no file is named.
    dialogs.files.push_back(QString());
    FXMenuItem* item = window.MenuItem(QStringLiteral("MenuExport"));
    ASSERT_TRUE(Enabled(window, "MenuExport"));
    EXPECT_TRUE(FXMenuBar::Instance()->Dispatch(item, &window));
    // Must hold before the first request is read below, as the list would otherwise be empty.
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_TRUE(dialogs.requests[0].sheet);
    EXPECT_EQ(dialogs.requests[0].suggestedName, QStringLiteral("Contacts.txt"));
}
