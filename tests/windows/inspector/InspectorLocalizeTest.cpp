/*
 * Checks that localizing the inspector window again gives the same rows and loses nothing that is
 * shown. A test picks a target, changes the text table in services or the shown user's rights,
 * calls Localize and then reads menu rows, captions and the Apply button back by control name. The
 * texts have to be set before the Localize that is to use them.
 */
#include "InspectorFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/fax/FXIncomingFax.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The right given here decides the length of both activity menus: one row without it, two with it.
std::shared_ptr<FXAccount> AccountSeeingAll(bool all) {
    auto account = FXAccount::New();
    account->User()->SetAllowShowAllUsers(all);
    return account;
}

} // namespace

TEST_F(InspectorTest, LocalizingTwiceFillsTheRowsOnce) {
    services.SetText("InspectorAccountSoundItsForYou", "It's for you");
    struct Case {
        const char* name;
        std::shared_ptr<FXObject> target;
        int activityRows;
    };
    const Case cases[] = {
        {"NoTarget", nullptr, 1},
        {"AccountOfOwnFaxes", AccountSeeingAll(false), 1},
        {"AccountOfAllFaxes", AccountSeeingAll(true), 2},
    };
    FXInspectorWindow* inspector = Inspector();
    for (const Case& c : cases) {
        inspector->SetTarget(nullptr, c.target);
        inspector->Localize();
        // The second call is the one that matters: rows added without clearing the old ones would
        // now be there twice, 34 instead of 17 in the chime menu.
        inspector->Localize();
        EXPECT_EQ(inspector->Control<FXPopupMenu>("AccountOutgoingActivity")->RowCount(), c.activityRows)
            << c.name;
        EXPECT_EQ(inspector->Control<FXPopupMenu>("AccountIncomingActivity")->RowCount(), c.activityRows)
            << c.name;
        auto* chime = inspector->Control<FXPopupMenu>("AccountChime");
        EXPECT_EQ(chime->RowCount(), 17) << c.name;
        EXPECT_EQ(chime->RowText(10), "It's for you") << c.name;
        // The tag stays "Its4U" while the row's text comes from the table, so a chime can be
        // recognised in whatever language is shown.
        EXPECT_EQ(chime->RowTag(10).toString(), "Its4U") << c.name;
        EXPECT_EQ(inspector->Control<QTreeWidget>("AccountPrivilegesList")->topLevelItemCount(), 14)
            << c.name;
        EXPECT_EQ(inspector->Control<FXPopupMenu>("AccountDefaultCoverPage")->RowCount(), 1) << c.name;
        EXPECT_EQ(inspector->Control<FXPopupMenu>("AccountLoginFolder")->RowCount(), 2) << c.name;
        // Refilling the menus may neither leave the window in its populating state nor pass for an
        // edit, which would enable Apply.
        EXPECT_FALSE(inspector->Populating()) << c.name;
        EXPECT_FALSE(inspector->InspectorApply()->isEnabled()) << c.name;
    }
}

TEST_F(InspectorTest, LocalizingReselectsARowOnlyWhileItExists) {
    FXInspectorWindow* inspector = Inspector();
    auto* outgoing = inspector->Control<FXPopupMenu>("AccountOutgoingActivity");
    // The second row selected as the account shown holds it, which is no edit.
    auto account = AccountSeeingAll(true);
    account->SetNotifyOfAllOutgoingActivity(true);
    inspector->SetTarget(nullptr, account);
    inspector->Localize();
    ASSERT_EQ(outgoing->ListIndex(), 1);
    inspector->Localize();
    EXPECT_EQ(outgoing->ListIndex(), 1);

    // The second row goes once the user shown may not see all faxes; showing an account selects
    // a row of its own, so the right is taken away while it shows.
    inspector->Account()->User()->SetAllowShowAllUsers(false);
    inspector->Localize();
    EXPECT_EQ(outgoing->RowCount(), 1);
    // Row 1 is gone, so the index becomes -1 for no selection; it does not slide to the row that
    // is left.
    EXPECT_EQ(outgoing->ListIndex(), -1);
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
}

TEST_F(InspectorTest, ALanguageSwitchKeepsShownValuesAndRenewsCaptions) {
    FXInspectorWindow* inspector = Inspector();
    inspector->SetTarget(nullptr, std::make_shared<FXIncomingFax>());
    // Written into the label and not into the fax, whose subject was never set: a Localize that
    // filled the pane from the fax again would lose it.
    inspector->Control<QLabel>("IncomingFaxSubjectField")->setText("Invoice");
    services.SetText("InspectorIncomingFaxSubjectLabel", "Betreff:");
    services.SetText("InspectorIncomingFaxTab", "Fax (de)");
    inspector->Localize();
    EXPECT_EQ(inspector->Control<QLabel>("IncomingFaxSubjectField")->text(), "Invoice");
    EXPECT_EQ(inspector->Control<QLabel>("InspectorIncomingFaxSubjectLabel")->text(), "Betreff:");
    EXPECT_EQ(inspector->Tabs(FXInspectorWindow::kIncomingFaxPanel)->tabText(0), "Fax (de)");
    // Fixed whatever the table holds.
    services.SetText("ContactCountryButton", "Land");
    inspector->Localize();
    EXPECT_EQ(inspector->Control<QToolButton>("ContactCountryButton")->text(), "...");
}
