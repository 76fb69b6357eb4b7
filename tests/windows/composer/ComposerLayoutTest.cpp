/*
 * Checks the composer window's starting state and geometry, using the windows that NewComposer
 * makes. The first test reads a window that was never shown. The other two show it and wait until
 * it is visible before measuring, because they compare positions of laid-out controls. One
 * compares geometry before and after a resize, the other compares controls with the toolbar's
 * lower edge.
 */
#include "ComposerFixture.h"

#include "ui/base/ProgressWheel.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/listkit/FXListBox.h"
#include "ui/pageview/FXPicturePane.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using ComposerLayout = ComposerTest;

} // namespace

TEST_F(ComposerLayout, IsMadeHiddenWithItsFirstPageShownAndNothingChosen) {
    FXComposerWindow* composer = NewComposer();
    EXPECT_FALSE(composer->isVisible());
    EXPECT_EQ(composer->Controls().Size(), QSize(762, 525));
    EXPECT_EQ(composer->Widgets().ComposerTabs->count(), 3);
    EXPECT_EQ(composer->Widgets().ComposerTabs->currentIndex(), 0);
    EXPECT_FALSE(composer->Widgets().ComposerSendNow->isChecked());
    EXPECT_FALSE(composer->Widgets().ComposerSendLater->isChecked());
    EXPECT_FALSE(composer->Widgets().ComposerFineResolution->isChecked());
    EXPECT_FALSE(composer->Widgets().ComposerPrivate->isChecked());
    EXPECT_TRUE(composer->Attachments().isEmpty());
    EXPECT_TRUE(composer->RenderingQueue().isEmpty());
    // In a window not yet shown, isVisible is false for its child widgets too and would prove
    // nothing. isHidden reports the wheel's own state.
    EXPECT_TRUE(composer->Widgets().ProgressWheel1->isHidden());
}

TEST_F(ComposerLayout, PageControlsFollowTheirLockedEdgesAsTheWindowGrows) {
    FXComposerWindow* composer = NewComposer();
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return composer->isVisible(); }, 10000));
    const QRect list = composer->Widgets().ContactsList->geometry();
    const QRect billing = composer->Widgets().BillingFields[2]->geometry();
    const QRect pane = composer->Widgets().ViewPane->geometry();
    composer->resize(composer->width() + 100, composer->height() + 60);
    // The pane's width is the signal that the new size has reached the page. The checks below read
    // geometry without waiting again, so they must follow this line.
    ASSERT_TRUE(WaitFor([&] { return composer->Widgets().ViewPane->width() == pane.width() + 100; }, 10000));
    // Locked top and bottom on the tab panel, which stretches only down.
    EXPECT_EQ(composer->Widgets().ContactsList->geometry(), list.adjusted(0, 0, 0, 60));
    // The billing field keeps its size and moves down by the full 60, so it follows the bottom
    // edge alone.
    EXPECT_EQ(composer->Widgets().BillingFields[2]->geometry(), billing.translated(0, 60));
    EXPECT_EQ(composer->Widgets().ViewPane->height(), pane.height() + 60);
}

TEST_F(ComposerLayout, TheTabsAndThePreviewStripStandRightBelowTheToolbar) {
    FXComposerWindow* composer = NewComposer();
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return composer->isVisible(); }, 10000));
    const auto top = [&](QWidget* control) {
        // The compared controls need not share a parent, so their tops are mapped into the
        // window's coordinates first.
        return control->mapTo(composer, QPoint()).y();
    };
    const int toolbarBottom =
        top(composer->Widgets().ComposerToolbar) + composer->Widgets().ComposerToolbar->height();
    for (QWidget* control : std::initializer_list<QWidget*>{composer->Widgets().ComposerTabs,
                                                            composer->Widgets().ComposerAttachmentsPopup}) {
        // A gap of 0 to 3 pixels passes; a negative one would mean the control overlaps the
        // toolbar.
        EXPECT_GE(top(control) - toolbarBottom, 0) << control->objectName().toStdString();
        EXPECT_LE(top(control) - toolbarBottom, 3) << control->objectName().toStdString();
    }
    // The band went to the panes, whose bottoms stay where they were.
    EXPECT_EQ(composer->Widgets().ComposerTabs->geometry().bottom(), 87 + 412 - 1);
    EXPECT_EQ(composer->Widgets().ViewPane->geometry().bottom(), 110 + 374 - 1);
}
