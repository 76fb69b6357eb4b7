/*
 * Checks the pixel layout of a toolbar and its buttons and the way a press becomes an Action. The
 * toolbar hands its mode and size to the buttons, and Layout then places them from left to right
 * by their preferred sizes. Mode 0 shows icon and caption, mode 1 the icon alone and mode 2 the
 * caption alone. Buttons that find no room are offered in a menu that raises the same Action.
 */
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QImage Icon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(QColor(40, 90, 160));
    return icon;
}

// Caption text is measured at 11 pixels whatever the widget's own size is, so the expected heights
// follow the installed font instead of fixed numbers.
int LineHeight(const FXToolbarButton& button) {
    QFont font = button.font();
    font.setPixelSize(11);
    return QFontMetrics(font).height();
}

} // namespace

TEST(Toolbar, LaysOutItsItemsForEveryModeAndSize) {
    struct Case {
        int mode;
        bool small;
        int top;
        int gap;
        // Height of the icon part: the icon, and 1 pixel more when a caption goes with it.
        int box;
        bool caption;
    };
    const QList<Case> cases = {
        {0, false, 5, 12, 32 + 1, true}, {1, false, 3, 9, 32, false}, {2, false, 2, 12, 0, true},
        {0, true, 5, 12, 16 + 1, true},  {1, true, 3, 9, 16, false},  {2, true, 2, 12, 0, true},
    };
    for (const Case& c : cases) {
        FXToolbar toolbar;
        auto* first = new FXToolbarButton(&toolbar);
        first->Caption = QStringLiteral("New Fax");
        first->SetLargeIcon(Icon(32));
        first->SetSmallIcon(Icon(16));
        auto* hidden = new FXToolbarButton(&toolbar);
        // The toolbar is never shown here, so no child is visible; the layout has to tell an
        // explicitly hidden button from one whose parent is not shown yet.
        hidden->hide();
        auto* second = new FXToolbarButton(&toolbar);
        second->Caption = QStringLiteral("Delete");
        auto* search = new QLineEdit(&toolbar);
        search->resize(120, 22);
        toolbar.SetSmallSize(c.small);
        toolbar.SetMode(c.mode);
        toolbar.Layout();

        // Mode 1 with small icons gives 16 + 0 + 2 = 18, lower than the 22 of the search field, so
        // the toolbar needs 3 + 22 + 4 = 29.
        const int buttonHeight = c.box + (c.caption ? LineHeight(*first) : 0) + 2;
        EXPECT_EQ(first->geometry(), QRect(15, c.top, first->PreferredWidth(), buttonHeight))
            << c.mode << c.small;
        // The hidden button takes no place; every button gets the first one's height.
        EXPECT_EQ(second->geometry(),
                  QRect(15 + first->width() + c.gap, c.top, second->PreferredWidth(), buttonHeight));
        EXPECT_EQ(search->pos(), QPoint(second->geometry().right() + 1 + c.gap, c.top));
        EXPECT_EQ(toolbar.PreferredHeight(), c.top + qMax(buttonHeight, 22) + 4);
        EXPECT_EQ(first->Mode, c.mode);
        EXPECT_EQ(first->SmallSize(), c.small);
    }
}

TEST(Toolbar, ItemsThatDoNotFitGoBehindTheExtension) {
    FXToolbar toolbar;
    QList<FXToolbarButton*> buttons;
    for (const char* caption : {"Login", "View", "Assign", "Reject", "Help"}) {
        auto* button = new FXToolbarButton(&toolbar);
        button->Caption = QLatin1String(caption);
        button->SetLargeIcon(Icon(32));
        button->SetSmallIcon(Icon(16));
        buttons << button;
    }
    buttons[3]->setEnabled(false);
    toolbar.resize(1000, 60);
    toolbar.show();
    toolbar.Layout();
    // QRect::right is x + width - 1, so adding 1 gives the least width that holds all five
    // buttons.
    const int row = buttons.last()->geometry().right() + 1;
    QToolButton* extension = toolbar.ExtensionButton();
    ASSERT_TRUE(extension);

    struct Case {
        int width;
        // At the right edge of the third button just two remain, as the extension needs room as
        // well.
        int shown;
    };
    // Narrower than the row puts the last items away; as wide as the row shows them all again.
    for (const Case& c : {Case{row, 5}, Case{row - 1, 4}, Case{buttons[2]->geometry().right() + 1, 2},
                          Case{10, 0}, Case{row, 5}}) {
        SCOPED_TRACE(c.width);
        // The resize alone must lay out again; Layout is not called here.
        toolbar.resize(c.width, 60);
        EXPECT_EQ(extension->isVisible(), c.shown < 5);
        const QRect room = extension->isVisible() ? QRect(0, 0, extension->x(), 60) : toolbar.rect();
        for (int i = 0; i < buttons.size(); ++i) {
            // A button put away is recognised by lying outside the toolbar, not by being hidden.
            const QRect shownPart = buttons[i]->geometry() & toolbar.rect();
            if (i < c.shown)
                EXPECT_TRUE(room.contains(buttons[i]->geometry())) << i;
            else
                EXPECT_TRUE(shownPart.isEmpty()) << i;
        }
        if (c.shown == 5)
            continue;
        EXPECT_EQ(extension->geometry().right(), c.width - 1);
        extension->click();
        auto* menu = toolbar.findChild<QMenu*>();
        ASSERT_TRUE(menu && menu->isVisible());
        const QList<QAction*> offered = menu->actions();
        ASSERT_EQ(offered.size(), 5 - c.shown);
        for (int i = c.shown; i < 5; ++i) {
            EXPECT_EQ(offered[i - c.shown]->text(), buttons[i]->Caption);
            EXPECT_EQ(offered[i - c.shown]->isEnabled(), buttons[i]->isEnabled());
        }
        // Help is last in the row and so among the offered items in each narrow case; its menu
        // item must act as the button itself would.
        QSignalSpy helps(buttons[4], &FXToolbarButton::Action);
        offered.last()->trigger();
        EXPECT_EQ(helps.count(), 1);
        menu->hide();
    }
}

TEST(Toolbar, AnEmptyToolbarIsOnlyItsSpaces) {
    FXToolbar toolbar;
    EXPECT_EQ(toolbar.PreferredHeight(), 0);
    toolbar.Layout();
    // Just the 5 above and 4 below of mode 0; the unknown mode 7 leaves that as it is.
    EXPECT_EQ(toolbar.PreferredHeight(), 9);
    toolbar.SetMode(7);
    EXPECT_EQ(toolbar.PreferredHeight(), 9);
}

TEST(ToolbarButton, WidthFollowsModeAndCaption) {
    FXToolbarButton button;
    button.SetLargeIcon(Icon(32));
    button.Caption = QStringLiteral("W");
    button.Mode = 1;
    EXPECT_EQ(button.PreferredWidth(), 32 + 12);
    button.Mode = 2;
    const int withW = button.PreferredWidth();
    QFont font = button.font();
    font.setPixelSize(11);
    // The advance is cut to a whole number and 1 is added to make up for the lost fraction; 12
    // comes on top, as with the icon.
    EXPECT_EQ(withW, static_cast<int>(QFontMetricsF(font).horizontalAdvance(QStringLiteral("W"))) + 1 + 12);
    button.Mode = 0;
    EXPECT_EQ(button.PreferredHeight(), 32 + 1 + LineHeight(button) + 2);
}

TEST(ToolbarButton, ActsOnAReleaseInsideOnly) {
    FXToolbarButton button;
    button.resize(40, 40);
    button.show();
    QSignalSpy actions(&button, &FXToolbarButton::Action);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(button.Pressed());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_EQ(actions.count(), 1);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // x 60 lies outside the 40 wide button, so letting go there cancels the press.
    QTest::mouseMove(&button, QPoint(60, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(actions.count(), 1);
    EXPECT_FALSE(button.Pressed());

    QTest::mousePress(&button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.Pressed());
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(actions.count(), 1);
}

TEST(ToolbarButton, PressedIconIsDarkerAndWhiteTurnsClear) {
    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixelColor(0, 0, Qt::white);
    icon.setPixelColor(1, 0, QColor::fromHsvF(0.5, 0.5, 0.1));
    const QImage pressed = FXToolbarButton::MakePressedIcon(icon);
    EXPECT_EQ(pressed.pixelColor(0, 0).alpha(), 0);
    EXPECT_NEAR(pressed.pixelColor(1, 0).valueF(), 0.0, 0.01);
}
