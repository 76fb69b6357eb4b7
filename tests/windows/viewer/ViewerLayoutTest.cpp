/*
 * Drives real viewer windows over generated faxes and checks the toolbar settings, the pixel
 * layout, the texts after a language change and the window title. Preferences and texts go in and
 * out through the fixture's preferences and services, so a test can store a setting first and then
 * watch a new window take it up, or change the window and read the setting back. Positions are
 * compared with design coordinates corrected by the toolbar's real height.
 */
#include "ViewerFixture.h"
#include "rpc/FXSessionContext.h"

#include "ui/chrome/ConItem.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/chrome/HCMenu.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace {

// The viewer member is constructed before a test's body runs, so a test that needs other stored
// settings at construction must build its own window. Its fax has a cover page and one attachment
// of two pages.
class ViewerLayout : public ViewerTest {
protected:
    QRect Rect(QWidget* control) { return viewer.Controls().Rect(control); }
    // How far the toolbar's own height moved the controls below it from their design places.
    int Shift() { return Rect(viewer.ViewerToolbar()).height() - 44; }
    // One digit per menu item: items 0, 1 and 2 are the toolbar modes of the same number, item 4
    // is the small size, and item 3 is left out. "0101" therefore reads as mode 1 with small size
    // on.
    std::string Checks() {
        std::string checks;
        for (int item : {0, 1, 2, 4})
            checks += viewer.ToolbarMenu().Items[item]->Checked ? '1' : '0';
        return checks;
    }

    FXViewerWindow viewer{FXSessionContext::Current(), LocalFax(true, {2}), nullptr};
};

} // namespace

TEST_F(ViewerLayout, OpensWithTheStoredToolbarSettings) {
    const struct Case {
        const char* mode;
        bool small;
        bool visible;
        int expectedMode;
        const char* checks;
    } cases[] = {
        {"IconOnly", true, true, 1, "0101"},
        {"CaptionOnly", true, false, 2, "0011"},
        {"IconAndCaption", false, true, 0, "1000"},
    };
    for (const Case& c : cases) {
        preferences.SetSetting(QStringLiteral("ViewerToolbarMode"), QLatin1String(c.mode));
        preferences.SetSetting(QStringLiteral("ViewerToolbarSmallSize"), c.small);
        preferences.SetSetting(QStringLiteral("ViewerToolbarVisible"), c.visible);
        // Built only after the three settings are stored, and anew for each case, so no state
        // carries over.
        FXViewerWindow opened(FXSessionContext::Current(), LocalFax(false, {1}), nullptr);
        Open(opened);
        EXPECT_EQ(opened.ToolbarMode(), c.expectedMode) << c.mode;
        EXPECT_EQ(opened.ToolbarSmallSize(), c.small) << c.mode;
        // isVisibleTo asks whether the toolbar itself is hidden, whatever the state of the window
        // around it.
        EXPECT_EQ(opened.ViewerToolbar()->isVisibleTo(&opened), c.visible) << c.mode;
        EXPECT_EQ(opened.MenuViewToolbar()->Checked(), c.visible) << c.mode;
        // Same order of digits as Checks(), which reads the fixture's viewer and not this window.
        std::string checks;
        for (int item : {0, 1, 2, 4})
            checks += opened.ToolbarMenu().Items[item]->Checked ? '1' : '0';
        EXPECT_EQ(checks, c.checks) << c.mode;
        EXPECT_TRUE(opened.ProgressText()->text().isEmpty());
    }
}

TEST_F(ViewerLayout, TheToolbarSettingsGoToThePreferences) {
    Open(viewer);
    viewer.SetToolbarMode(2);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ViewerToolbarMode")), QStringLiteral("CaptionOnly"));
    // The last digit stays 1: choosing a mode moves the tick among the first three items and
    // leaves the small size alone.
    EXPECT_EQ(Checks(), "0011");
    viewer.SetToolbarMode(0);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ViewerToolbarMode")),
              QStringLiteral("IconAndCaption"));
    // Switching to the opposite size and back makes the test independent of the size the window
    // opened with.
    const bool small = viewer.ToolbarSmallSize();
    viewer.SetToolbarSmallSize(!small);
    viewer.SetToolbarSmallSize(small);
    EXPECT_EQ(preferences.BooleanSetting(QStringLiteral("ViewerToolbarSmallSize")), small);
    EXPECT_EQ(viewer.ToolbarMenu().Items[4]->Checked, small);
}

// Hiding the toolbar moves the navigation row and the page up by its height and gives the
// page that room; the scroll bar and status row at the bottom stay.
TEST_F(ViewerLayout, HidingTheToolbarGivesThePageItsRoom) {
    Open(viewer);
    // All places are taken while the toolbar still shows, as the later checks are relative to
    // them.
    const int height = Rect(viewer.ViewerToolbar()).height();
    const QRect pane = Rect(viewer.ViewPane());
    const QRect navigation = Rect(viewer.ViewerZoomPopup());
    const QRect bar = Rect(viewer.HorizontalScrollBar());
    const QRect status = Rect(viewer.ProgressText());
    viewer.SetToolbarVisible(false);
    EXPECT_EQ(Rect(viewer.ViewerZoomPopup()), navigation.translated(0, -height));
    // Only the top edge moves, so the pane grows by the toolbar's height and its bottom stays.
    EXPECT_EQ(Rect(viewer.ViewPane()), pane.adjusted(0, -height, 0, 0));
    // The toolbar's height cancels out, as long as the hidden toolbar still reports it: at 50
    // high, 74 + 6 - 50 gives 30.
    EXPECT_EQ(Rect(viewer.VerticalScrollBar()).top(), 74 + Shift() - height);
    EXPECT_EQ(Rect(viewer.HorizontalScrollBar()), bar);
    EXPECT_EQ(Rect(viewer.ProgressText()), status);
    EXPECT_FALSE(viewer.MenuViewToolbar()->Checked());
    EXPECT_FALSE(preferences.BooleanSetting(QStringLiteral("ViewerToolbarVisible")));
    viewer.SetToolbarVisible(true);
    EXPECT_EQ(Rect(viewer.ViewPane()), pane);
    EXPECT_EQ(Rect(viewer.ViewerZoomPopup()), navigation);
    EXPECT_TRUE(viewer.MenuViewToolbar()->Checked());
}

TEST_F(ViewerLayout, ControlsFollowTheirEdgesAndTheSizeIsKept) {
    Open(viewer);
    EXPECT_EQ(viewer.Content()->size(), QSize(590, 570));
    // The window is taller than its content by this much; adding it to the requested height gives
    // a content of exactly 700.
    const int bar = viewer.size().height() - viewer.Content()->height();
    // A size whose frame fits the screen: a window is kept wholly on its screen.
    viewer.resize(780, 700 + bar);
    // Everything below assumes the new size, so the test ends here if it does not arrive.
    ASSERT_TRUE(WaitFor([&] { return viewer.Content()->size() == QSize(780, 700); }, 5000));
    const int d = Shift();
    EXPECT_EQ(Rect(viewer.ViewerToolbar()).width(), 780);
    // The bottom edge does not depend on the toolbar: 74 + d + 596 - d is 670, where the
    // horizontal scroll bar begins.
    EXPECT_EQ(Rect(viewer.ViewPane()), QRect(0, 74 + d, 765, 596 - d));
    EXPECT_EQ(Rect(viewer.VerticalScrollBar()), QRect(765, 74 + d, 16, 597 - d));
    EXPECT_EQ(Rect(viewer.HorizontalScrollBar()), QRect(-1, 670, 767, 16));
    EXPECT_EQ(Rect(viewer.ProgressText()), QRect(8, 686, 625, 14));
    EXPECT_EQ(Rect(viewer.ProgressBar1()), QRect(650, 687, 100, 12));
    EXPECT_EQ(Rect(viewer.ViewerNextFax()), QRect(529, 48 + d, 24, 22));
    const QList<int> stored = preferences.IntegerArraySetting(QStringLiteral("ViewerBounds"));
    // The stored size is that of the whole window, not of its content; the first two numbers are
    // still -1.
    EXPECT_EQ(stored, (QList<int>{-1, -1, 780, 700 + bar}));

    // A second window with another fax takes the size from the preferences alone.
    FXViewerWindow reopened(FXSessionContext::Current(), LocalFax(false, {1}), nullptr);
    Open(reopened);
    EXPECT_EQ(reopened.size(), QSize(780, 700 + bar));
}

TEST_F(ViewerLayout, ALanguageChangeRetextsTheWindowAndKeepsItsSelections) {
    Open(viewer);
    // Selecting a row and running the popup's action are two calls here, together standing for a
    // user's choice.
    viewer.ViewerZoomPopup()->SetSelectedRow(7);
    viewer.ViewerZoomPopup_Action();
    viewer.ViewerNextPage_Action();
    services.SetText(QStringLiteral("ViewerZoom125%"), QStringLiteral("125 Prozent"));
    services.SetText(QStringLiteral("ToolbarTextOnly"), QStringLiteral("Nur Text"));
    services.SetText(QStringLiteral("ViewerDeleteHelp"), QStringLiteral("Löschen"));
    // The texts were replaced while the window was open; the new ones are expected only after this
    // call.
    viewer.Localize();
    EXPECT_EQ(viewer.ViewerZoomPopup()->SelectedRow(), 7);
    EXPECT_EQ(viewer.ViewerZoomPopup()->Caption(), QStringLiteral("125 Prozent"));
    EXPECT_EQ(viewer.ToolbarMenu().Items[2]->Text, QStringLiteral("Nur Text"));
    EXPECT_EQ(viewer.ToolbarButton(QStringLiteral("ViewerDelete"))->toolTip(), QStringLiteral("Löschen"));
    EXPECT_EQ(viewer.ViewerPagesPopup()->SelectedRow(), 1);
    EXPECT_EQ(Checks(), "0101");
}

TEST_F(ViewerTest, TheTitleCountsTheFaxesOfTheList) {
    QList<std::shared_ptr<FXObject>> objects;
    for (int index = 0; index < 12; ++index)
        objects << LocalFax(false, {});
    // Picked before the insertion below: index 2 is the third fax. The attachment then moves it to
    // index 3 of 13 objects, yet the title must say 3/12, since only faxes count.
    auto fax = std::dynamic_pointer_cast<FXFax>(objects[2]);
    AddPages(*fax, false, {1});
    fax->SetSubject(QStringLiteral("Invoice March"));
    objects.insert(1, std::make_shared<FXAttachment>());
    FXViewerWindow viewer(FXSessionContext::Current(), objects, fax, nullptr);
    Open(viewer);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Invoice March (3/12)"));
    fax->SetSubject(QString());
    // No call on the window comes between, so the title has to follow the fax's subject by itself.
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("NoSubject (3/12)"));
}
