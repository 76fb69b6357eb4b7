/*
 * Runs one action per case on a fresh popup and compares the selected row and the number of Change
 * signals with the table.
 */
#include "ui/chrome/FXPopupMenu.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

// Windows cascade their refills through Change: it must come from the user and from every
// selection set by code, and never from filling or emptying the rows.
TEST(PopupMenu, ChangeComesFromSelectingNeverFromFillingOrEmptying) {
    struct Case {
        const char* what;
        std::function<void(FXPopupMenu&)> act;
        int listIndex;
        // Counts calls that select, not differences: selecting row 1 twice gives 2, and an index
        // past the rows gives 1 although the popup stays at -1.
        int changes;
    };
    // Filling leaves the selection alone, so an empty popup stays at -1 after three rows and a
    // selected row 0 stays selected.
    const auto fill = [](FXPopupMenu& popup) {
        for (const char* row : {"Fax", "E-mail", "Fax and e-mail"})
            popup.AddRow(QString::fromLatin1(row));
    };
    const Case cases[] = {
        {"rows added to an empty popup", fill, -1, 0},
        {"a row selected", [&](FXPopupMenu& p) { fill(p), p.SetListIndex(2); }, 2, 1},
        {"the selected row selected again",
         [&](FXPopupMenu& p) { fill(p), p.SetListIndex(1), p.SetListIndex(1); }, 1, 2},
        {"rows added after a selection",
         [&](FXPopupMenu& p) { p.AddRow(QStringLiteral("Fax")), p.SetListIndex(0), fill(p); }, 0, 1},
        {"none selected", [&](FXPopupMenu& p) { fill(p), p.SetListIndex(1), p.SetListIndex(-1); }, -1, 2},
        {"past the rows", [&](FXPopupMenu& p) { fill(p), p.SetListIndex(3); }, -1, 1},
        {"in an empty popup", [](FXPopupMenu& p) { p.SetListIndex(0); }, -1, 1},
        {"rows deleted", [&](FXPopupMenu& p) { fill(p), p.SetListIndex(1), p.DeleteAllRows(); }, -1, 1},
        {"the user's choice",
         [&](FXPopupMenu& p) { fill(p), p.SetListIndex(0), QTest::keyClick(&p, Qt::Key_Down); }, 1, 2},
    };
    for (const Case& c : cases) {
        FXPopupMenu popup;
        // The spy is attached before the action runs, so a signal raised by filling would be
        // counted too.
        QSignalSpy changes(&popup, &FXPopupMenu::Change);
        c.act(popup);
        EXPECT_EQ(popup.ListIndex(), c.listIndex) << c.what;
        EXPECT_EQ(changes.count(), c.changes) << c.what;
    }
}
