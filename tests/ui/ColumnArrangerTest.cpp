/*
 * Drives the column arranger and its striped list through real mouse clicks and compares the
 * result with exact pixels and geometry. GetWidgetXY links the tests: it gives the arrow's place
 * within a row of a given height, and the clicks and pixel checks are aimed from it. A click there
 * opens a popup that CurrentPopup then hands out, so the popup is checked before its actions are
 * used.
 */
#include "ui/listkit/FaxColumnArranger.h"
#include "ui/listkit/UberListbox.h"
#include "ui/listkit/UberListboxMenuItem.h"

#include "support/TestServices.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(ColumnArranger, ListsTheSixColumnsWithTheFieldDropDown) {
    // The two texts are set before the arranger is built, since its first and last rows are
    // expected to show them.
    TestServices services;
    services.SetText(QStringLiteral("BrowserSenderColumn"), QStringLiteral("Sender"));
    services.SetText(QStringLiteral("BrowserStatusColumn"), QStringLiteral("Status"));
    FaxColumnArranger arranger(nullptr);
    arranger.show();
    UberListbox* list = arranger.ColumnsList();
    ASSERT_EQ(list->topLevelItemCount(), 6);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Sender"));
    EXPECT_EQ(list->topLevelItem(5)->text(0), QStringLiteral("Status"));
    EXPECT_TRUE(list->mStriped);
    EXPECT_FALSE(list->DownArrowPicture().isNull());

    // A click on the arrow opens the drop-down below the row; a choice raises MenuUp only.
    QSignalSpy ups(list, &UberListbox::MenuUp);
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    const QPoint arrow = list->GetWidgetXY(row.height());
    // Two pixels in from the arrow's left edge, at mid-height of the row, lands on the arrow.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(arrow.x() + 2, row.center().y()));
    ASSERT_TRUE(list->CurrentPopup());
    QStringList fields;
    for (QAction* action : list->CurrentPopup()->actions())
        fields.append(action->text());
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(fields, (QStringList{"from", "to", "subject", "date", "pages", "status"}));
    list->CurrentPopup()->actions().at(1)->trigger();
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups.first().first().toInt(), 1);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QString());

    // Left of the arrow a click selects the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(arrow.x() - 3, row.center().y()));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));

    // The list grows with the window; the buttons keep to the bottom-left corner.
    arranger.resize(300, 400);
    // 300 less 5 on each side leaves 290; the list ends at 5 + 362 = 367, five above the buttons
    // at 372.
    EXPECT_EQ(list->geometry(), QRect(5, 5, 290, 362));
    EXPECT_EQ(arranger.BevelButton2()->geometry(), QRect(32, 372, 22, 22));
}

TEST(StripedList, ArrowSitsAsFarFromTheRightAsFromTheTop) {
    UberListbox list;
    list.resize(225, 100);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QImage arrow = list.DownArrowPicture();
    const QPoint at = list.GetWidgetXY(16);
    EXPECT_EQ(list.GetCellWidth(), 207);
    // With a 9 by 9 arrow, (16 - 9) / 2.0 = 3.5 is cut to 3, so x is 207 - 9 - 3 = 195.
    EXPECT_EQ(at.y(), static_cast<int>((16 - arrow.height()) / 2.0));
    EXPECT_EQ(at.x(), 207 - arrow.width() - at.y());
}

TEST(StripedList, ArrowsShowWhereTheirMasksAreBlackAndPressWhileTheirMenuIsOpen) {
    UberListbox list;
    const QImage normal = list.DownArrowPicture();
    const QImage pressed = list.DownArrowPicturePressed();
    for (const QImage& arrow : {normal, pressed}) {
        ASSERT_EQ(arrow.size(), QSize(9, 9));
        EXPECT_EQ(qAlpha(arrow.pixel(4, 4)), 255);
        EXPECT_EQ(qAlpha(arrow.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(arrow.pixel(4, 8)), 0);
    }
    EXPECT_LT(qGray(pressed.pixel(4, 4)), qGray(normal.pixel(4, 4)));

    list.mHasDropDownMenu = true;
    list.resize(200, 100);
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("one")}));
    list.show();
    // The handler runs during the click and gives the menu its row.
    QObject::connect(&list, &UberListbox::MenuDown,
                     [](int, int, UberListboxMenuItem* menu) { menu->AddRow(QStringLiteral("from")); });
    const QRect row = list.visualItemRect(list.topLevelItem(0));
    const QPoint at = list.GetWidgetXY(row.height());
    // (4, 4) is the middle of the 9 by 9 arrow, opaque in both pictures, so the row's background
    // cannot colour it.
    const QPoint centre = row.topLeft() + at + QPoint(4, 4);
    // Each call renders the viewport afresh, so it sees the arrow's present state.
    const auto shown = [&] {
        return list.viewport()->grab().toImage().pixel(centre);
    };
    EXPECT_EQ(shown(), normal.pixel(4, 4));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(at.x() + 2, row.center().y()));
    ASSERT_TRUE(list.CurrentPopup());
    EXPECT_EQ(shown(), pressed.pixel(4, 4));
    list.CurrentPopup()->close();
    EXPECT_EQ(shown(), normal.pixel(4, 4));
}
