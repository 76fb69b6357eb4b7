/*
 * Builds a window around the shared menu bar and checks which letter of each menu title carries
 * the mnemonic, then that Alt and that letter opens the menu. Titles reads the texts straight from
 * the QMenuBar actions, so the checks see what Qt would draw and act on.
 */
#include "KeptMenuCaptions.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuBarView.h"

#include "support/TestServices.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MnemonicWindow : public FXWindow {
public:
    MnemonicWindow() {
        SetContentSize(300, 200);
        SetMenuBar(FXMenuBar::Instance());
    }
    QStringList Titles() const {
        QStringList titles;
        for (QAction* action : menuBar()->actions())
            titles << action->text();
        return titles;
    }
};

} // namespace

TEST(MenuMnemonics, EachTitleIsUnderlinedAtItsFirstLetterNoEarlierTitleTookAndEntriesAreNot) {
    TestServices services;
    const KeptMenuCaptions kept;
    FXMenuBar* bar = FXMenuBar::Instance();
    MnemonicWindow window;
    EXPECT_EQ(window.Titles(),
              (QStringList{"&File", "&Edit", "&View", "&Actions", "&Tools", "&Window", "&Help"}));
    QAction* newFax = window.findChild<FXMenuBarView*>()->Action(QStringLiteral("MenuNewFax"));
    ASSERT_TRUE(newFax);
    EXPECT_EQ(newFax->text(), QStringLiteral("New Fax..."));

    // Titles of another language that share first letters, an ampersand and one of no letter.
    const char* const captions[] = {"Fichier", "&Edition", "Fenêtre", "Affichage", "...", "Aide", "Fax"};
    // Letters are handed out from left to right without regard to case: in Fenêtre F is held by
    // Fichier and e by Edition, so n is marked, and Fax finds F and a taken and gets x. A literal
    // ampersand is doubled, which makes &&&Edition one shown ampersand and a marked E.
    for (int i = 0; i < bar->Count(); ++i)
        bar->Item(i)->SetCaption(QString::fromUtf8(captions[i]));
    EXPECT_EQ(window.Titles(),
              (QStringList{"&Fichier", "&&&Edition", "Fe&nêtre", "&Affichage", "...", "A&ide", "Fa&x"}));
}

TEST(MenuMnemonics, AltAndTheLetterOpensTheMenu) {
    TestServices services;
    MnemonicWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenu* file = window.menuBar()->actions().first()->menu();
    ASSERT_TRUE(file);
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 5000));
    file->close();
}
