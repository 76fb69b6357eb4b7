/*
 * Pins down the two readings of an edit field: Text() gives the user's own text, while Qt's text()
 * gives what is on screen, which may be the grey description. The tests move the field between
 * these states by SetText, setText, focus and the clear command, and watch text, colour and
 * TextChange. The search field shows a localized cue as its placeholder instead.
 */
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXSearchField.h"

#include "support/TestServices.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(EditField, ShowsItsDescriptionWhileEmptyAndUnfocused) {
    FXEditField field;
    field.SetDescription(QStringLiteral("Search"));
    QSignalSpy changes(&field, &FXEditField::TextChange);
    EXPECT_EQ(field.Text(), QString());
    EXPECT_EQ(field.text(), QStringLiteral("Search"));
    EXPECT_EQ(field.palette().color(QPalette::Text), QColor(128, 128, 128));
    EXPECT_EQ(changes.count(), 0);

    // A colour set while the description shows is kept back, and appears with the first real text.
    field.SetTextColor(Qt::blue);
    EXPECT_EQ(field.palette().color(QPalette::Text), QColor(128, 128, 128));
    field.SetText(QStringLiteral("fax"));
    EXPECT_EQ(field.Text(), QStringLiteral("fax"));
    EXPECT_EQ(field.palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(changes.count(), 1);

    // Emptying the field brings the description back without a TextChange, so the count stays at
    // 1.
    field.SetText(QString());
    EXPECT_TRUE(field.Descripting());
    EXPECT_EQ(field.Text(), QString());
    EXPECT_EQ(changes.count(), 1);
}

// A text written past SetText: what shows is what reads, in the normal colour.
TEST(EditField, ATextSetDirectlyEndsTheDescription) {
    FXEditField field;
    field.SetDescription(QStringLiteral("Required"));
    QSignalSpy changes(&field, &FXEditField::TextChange);
    field.setText(QStringLiteral("Ann"));
    EXPECT_EQ(field.Text(), QStringLiteral("Ann"));
    EXPECT_FALSE(field.Descripting());
    EXPECT_EQ(field.palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(changes.count(), 1);
}

TEST(EditField, FocusSwapsTheDescriptionOutAndBack) {
    FXEditField field;
    field.SetDescription(QStringLiteral("Name"));
    field.show();
    field.activateWindow();
    field.setFocus();
    // Focus may arrive only through later events, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
    EXPECT_EQ(field.text(), QString());
    // Spaces count as text: the field reads them back as typed.
    QTest::keyClicks(&field, QStringLiteral("  "));
    field.clearFocus();
    // Only a truly empty field brings the description back.
    EXPECT_EQ(field.Text(), QStringLiteral("  "));
    EXPECT_FALSE(field.Descripting());
}

TEST(EditField, SelectAllSelectsTheWholeText) {
    FXEditField field;
    field.SetText(QStringLiteral("hello"));
    EXPECT_TRUE(field._EditSelectAll_Action());
    EXPECT_EQ(field.selectedText(), QStringLiteral("hello"));
    EXPECT_TRUE(field._EditClear_Action());
    EXPECT_EQ(field.text(), QString());
}

TEST(SearchField, ShowsTheCueTextWhenItOpens) {
    TestServices services;
    // The cue has to be in place before the field opens.
    services.SetText(QStringLiteral("SearchQueText"), QStringLiteral("Search faxes"));
    FXSearchField field;
    field.show();
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Search faxes"));
}
