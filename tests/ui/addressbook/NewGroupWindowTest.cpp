/*
 * Checks a sheet that asks for a name and makes a new, empty contact group from it. Names are
 * typed into the field and OK is clicked; the sheet then either ends with a group or, when the
 * address book already has the name, shows a message box and stays open. The tests also cover the
 * other ways of ending the sheet and its help page. The fixture's address book is the one searched
 * for taken names, so a group must be appended to it before OK is clicked.
 */
#include "EditorFixture.h"

#include "model/addressbook/FXContactGroup.h"
#include "ui/addressbook/FXNewGroupWindow.h"
#include "ui/chrome/FXEditField.h"

#include <QPushButton>
#include <QToolButton>

using NewGroupWindow = EditorTest;

TEST_F(NewGroupWindow, OkNeedsANameAndTakesBlanksAsOne) {
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {{"", false}, {" ", true}, {"a", true}};
    // One sheet serves all the cases, because typing through the fixture clears the field first.
    const QPointer<FXNewGroupWindow> sheet = Open<FXNewGroupWindow>();
    EXPECT_EQ(sheet->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("New Group"));
    EXPECT_EQ(sheet->size(), QSize(316, 88));
    EXPECT_FALSE(sheet->OKButton()->isEnabled()) << "opened empty";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type(sheet->NameField(), QLatin1String(c.name));
        EXPECT_EQ(sheet->OKButton()->isEnabled(), c.enabled);
    }
    // The last case left "a" in the field, so the blank is typed again before OK.
    Type(sheet->NameField(), QStringLiteral(" "));
    sheet->OKButton()->click();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->Canceled());
    ASSERT_TRUE(sheet->Group());
    EXPECT_EQ(sheet->Group()->Name(), QStringLiteral(" "));
    EXPECT_EQ(sheet->Group()->Count(), 0);
    EXPECT_EQ(book->Group(QStringLiteral(" ")), nullptr) << "the caller files the group";
}

TEST_F(NewGroupWindow, ATakenNameInAnyCaseGetsANoteAndTheSheetStaysOpen) {
    auto family = std::make_shared<FXContactGroup>();
    family->SetName(QStringLiteral("Family"));
    book->Append(family);
    std::optional<FXSheet::Outcome> outcome;
    // The sheet is made by hand because the fixture's Open passes no callback, and the outcome is
    // needed here. It stays empty until the sheet ends, which tells a sheet still open from one
    // accepted.
    auto* sheet = new FXNewGroupWindow;
    const QPointer<FXNewGroupWindow> held = sheet;
    sheet->ShowModalWithin(&host, [&](FXSheet::Outcome given) { outcome = given; });
    Type(sheet->NameField(), QStringLiteral("fAMILY"));
    sheet->OKButton()->click();

    QMessageBox* note = MessageOver(sheet);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->icon(), QMessageBox::Information);
    EXPECT_EQ(note->text(), QStringLiteral("A group named \"fAMILY\" already exists."));
    EXPECT_EQ(note->informativeText(), QStringLiteral("Please choose another name for the new group."));
    ASSERT_EQ(note->buttons().size(), 1);
    EXPECT_EQ(note->buttons()[0]->text(), QStringLiteral("OK"));
    note->buttons()[0]->click();
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->Closed());
    EXPECT_FALSE(outcome);
    EXPECT_EQ(held->NameField()->Text(), QStringLiteral("fAMILY"));
    EXPECT_FALSE(held->Group());

    // These keys go straight to the field, since the Type helper would clear it: "fAMILY" and " 2"
    // make "fAMILY 2", which is not taken.
    QTest::keyClicks(held->NameField(), QStringLiteral(" 2"));
    held->OKButton()->click();
    EXPECT_EQ(outcome, FXSheet::Outcome::Accepted);
    ASSERT_TRUE(held->Group());
    EXPECT_EQ(held->Group()->Name(), QStringLiteral("fAMILY 2"));
}

TEST_F(NewGroupWindow, EveryEndButOkMakesNoGroup) {
    for (const Dismissal way : kDismissals) {
        SCOPED_TRACE(DismissalName(way));
        const QPointer<FXNewGroupWindow> sheet = Open<FXNewGroupWindow>();
        Type(sheet->NameField(), QStringLiteral("Friends"));
        Dismiss(*sheet, way);
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->Closed());
        EXPECT_TRUE(sheet->Canceled());
        EXPECT_FALSE(sheet->Group());
    }
}

TEST_F(NewGroupWindow, TheHelpButtonOpensTheGroupPage) {
    QStringList opened;
    FXWindow::SetHelpOpener([&](const QString& path) { opened << path; });
    const QPointer<FXNewGroupWindow> sheet = Open<FXNewGroupWindow>();
    sheet->SymbolHelpButton()->click();
    sheet->MenuHandlers().Run(QStringLiteral("MenuContextualHelp"));
    // The opener is shared by all windows and holds a reference to the local list, so it is taken
    // out before the list goes. The button and the menu command each add one entry.
    FXWindow::SetHelpOpener({});
    EXPECT_EQ(opened, QStringList({QStringLiteral("NewGroup.html"), QStringLiteral("NewGroup.html")}));
    sheet->Close();
}
