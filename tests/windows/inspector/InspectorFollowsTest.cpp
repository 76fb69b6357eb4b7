#include "windows/browser/BrowserWindowFixture.h"

#include "model/FXAccount.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/inspector/FXInspectorWindow.h"

#include "support/EventWait.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

// The inspector with the main window in front, as the user drives them.
class InspectorFollows : public ::testing::Test {
protected:
    InspectorFollows() {
        account->SetName(QStringLiteral("Office"));
        account->SetParentIsApplication(true);
        registry.accounts << account;
        session.SetAccounts(&registry);
    }
    ~InspectorFollows() override { FXWindow::Delete(FXInspectorWindow::Existing()); }

    void SelectFolder(const std::shared_ptr<FXObject>& folder) {
        FXListBox* list = browser.Window().FolderList();
        list->SetListIndex(list->Rows()->RowOf(folder.get()));
    }

    TestServices services;
    TestSession session;
    TestAccountRegistry registry;
    std::shared_ptr<FXAccount> account = FXAccount::New();
    BrowserSetup browser{services, session};
};

TEST_F(InspectorFollows, NothingInFrontShowsNoProperties) {
    FXInspectorWindow* inspector = FXInspectorWindow::Instance(session);
    inspector->Show();
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_FALSE(inspector->Target());
    EXPECT_EQ(inspector->ShownPanel(), -1);
}

TEST_F(InspectorFollows, TheMainWindowsSelectionReachesAShownInspectorOnly) {
    FXBrowserWindow& window = browser.Window();
    window.activateWindow();
    window.FolderList()->setFocus();
    ASSERT_TRUE(WaitFor([&] { return window.FocusedOnFolders(); }, 10000));
    SelectFolder(account);

    FXInspectorWindow* inspector = FXInspectorWindow::Instance(session);
    inspector->Show();
    EXPECT_EQ(inspector->Target(), account);
    EXPECT_EQ(inspector->ShownPanel(), FXInspectorWindow::kAccountPanel);

    SelectFolder(browser.folders.filed);
    EXPECT_EQ(inspector->Target(), browser.folders.filed);
    EXPECT_EQ(inspector->ShownPanel(), FXInspectorWindow::kFolderPanel);
    // A folder of no kind of the inspector's is its target all the same.
    SelectFolder(browser.folders.pending);
    EXPECT_EQ(inspector->Target(), browser.folders.pending);
    EXPECT_EQ(inspector->ShownPanel(), -1);

    inspector->close();
    SelectFolder(account);
    EXPECT_EQ(inspector->Target(), browser.folders.pending);
    inspector->Show();
    EXPECT_EQ(inspector->Target(), account);
}
