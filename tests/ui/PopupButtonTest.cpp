/*
 * Checks a button with a drop-down menu whose selection, caption and menu actions are separate
 * things. Row numbers, menu action positions and the argument of Action share one count that
 * includes separators. Code sets a selection silently, while triggering a menu action moves it and
 * raises Action.
 */
#include "ui/chrome/FXPopupButton.h"

#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(PopupButton, OnlyTheUsersChoiceRaisesAction) {
    FXPopupButton button;
    button.AddRow(QStringLiteral("Fit"));
    button.AddSeparator();
    button.AddRow(QStringLiteral("25 %"));
    button.AddRow(QStringLiteral("50 %"));
    QSignalSpy chosen(&button, &FXPopupButton::Action);
    EXPECT_EQ(button.SelectedRow(), -1);

    button.SetSelectedRow(2);
    button.SetCaption(QStringLiteral("25 %"));
    EXPECT_EQ(button.SelectedRow(), 2);
    EXPECT_EQ(button.Caption(), QStringLiteral("25 %"));
    EXPECT_EQ(chosen.count(), 0);

    // Position 3 is 50 %, as the separator holds position 1. Triggering the action stands for the
    // user's click and reports the row number 3.
    button.Menu()->actions().at(3)->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 3);
    EXPECT_EQ(button.SelectedRow(), 3);
    // The caption is the owner's to set.
    EXPECT_EQ(button.Caption(), QStringLiteral("25 %"));
    EXPECT_TRUE(button.Menu()->actions().at(3)->isChecked());
    EXPECT_FALSE(button.Menu()->actions().at(2)->isChecked());
}

TEST(PopupButton, SelectsNoRowOutsideItsRowsAndKeepsSeparators) {
    FXPopupButton button;
    button.AddRow(QStringLiteral("Fit"));
    button.AddSeparator();
    // A row's text is never taken for a separator.
    button.AddRow(QStringLiteral("-"));
    for (const int row : {-1, 3, 99}) {
        // Row 0 is selected first, so that the -1 afterwards can only come from the call under
        // test and not from the initial state.
        button.SetSelectedRow(0);
        button.SetSelectedRow(row);
        EXPECT_EQ(button.SelectedRow(), -1) << row;
    }
    // A separator takes no text and reads back as empty, just like a row past the end.
    button.SetRowText(1, QStringLiteral("x"));
    EXPECT_EQ(button.RowText(1), QString());
    EXPECT_TRUE(button.Menu()->actions().at(2)->isCheckable());
    button.SetRowText(2, QStringLiteral("Quarter"));
    EXPECT_EQ(button.RowText(2), QStringLiteral("Quarter"));
    EXPECT_EQ(button.RowText(7), QString());

    QSignalSpy chosen(&button, &FXPopupButton::Action);
    button.Menu()->actions().at(1)->trigger();
    EXPECT_EQ(chosen.count(), 0);

    button.SetSelectedRow(2);
    // Removing the rows also drops the selection; a kept 2 would point at nothing.
    button.RemoveAllRows();
    EXPECT_EQ(button.RowCount(), 0);
    EXPECT_EQ(button.SelectedRow(), -1);
}

TEST(PopupButton, CaptionFollowsTheSelectedRowOrTheFallback) {
    struct Case {
        const char* what;
        int select;
        bool removeRows;
        QString caption;
    };
    const QString fallback = QStringLiteral("No pages");
    const Case cases[] = {
        {"a row", 2, false, QStringLiteral("Page 2")},
        {"the first row", 0, false, QStringLiteral("Page 1")},
        {"no row", -1, false, fallback},
        {"past the rows", 3, false, fallback},
        {"rows removed", 1, true, fallback},
    };
    for (const Case& c : cases) {
        FXPopupButton button;
        // The earlier caption makes a call that leaves the caption alone show up in the fallback
        // cases.
        button.SetCaption(QStringLiteral("before"));
        button.AddRow(QStringLiteral("Page 1"));
        button.AddSeparator();
        button.AddRow(QStringLiteral("Page 2"));
        button.SetSelectedRow(c.select);
        if (c.removeRows)
            button.RemoveAllRows();
        button.SetCaptionToSelection(fallback);
        EXPECT_EQ(button.Caption(), c.caption) << c.what;
    }
}
