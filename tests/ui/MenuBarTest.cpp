/*
 * These tests drive the menu model that FXMenuBar::Instance() answers and check what windows and
 * their QActions make of it. One model serves the whole process, so a caption or an application
 * target set in one test is still there for the next unless it is put back. UpdateMenus settles
 * which entries are enabled for a window, and Dispatch or a shortcut then runs a handler, found in
 * the focused field, the window or the application target. MenuWindow counts the calls that reach
 * it, which shows who took a command.
 */
#include "KeptMenuCaptions.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenu.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuBarView.h"

#include "support/TestServices.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The application's side of the menus: what it answers and how it enables.
class ApplicationTarget : public FXMenuTarget {
public:
    // Answered by reference, so a handler bound after the target is registered still counts.
    FXMenuHandlers& MenuHandlers() override { return handlers; }
    void Event_EnableMenuItems() override {
        // This entry has AutoEnable off, so a bound handler would not enable it; the target has to
        // switch it on itself.
        if (FXMenuItem* item = FXMenuBar::Instance()->Find(QStringLiteral("MenuSystemAddressBook")))
            item->SetEnabled(true);
    }
    FXMenuHandlers handlers;
};

// A window whose handlers count their calls. They capture this, so they may run only while the
// window lives.
class MenuWindow : public FXWindow {
public:
    MenuWindow() {
        SetName(QStringLiteral("MenuWindow"));
        field = new FXEditField;
        AddControl(field, QStringLiteral("MenuWindowField"), QRect(10, 10, 200, 22),
                   FXLock::Left | FXLock::Top);
        SetContentSize(300, 200);
        SetMenuBar(FXMenuBar::Instance());
        MenuHandlers().Bind(QStringLiteral("MenuClose"), [this] {
            ++closes;
            return true;
        });
        // The focused field can take EditClear first; deletes rises only when the command gets as
        // far as the window.
        MenuHandlers().Bind(QStringLiteral("EditClear"), [this] {
            ++deletes;
            return true;
        });
        MenuHandlers().Bind(QStringLiteral("MenuHold"), [this] {
            ++holds;
            return true;
        });
    }
    FXEditField* field;
    int closes = 0;
    int deletes = 0;
    int holds = 0;
    bool closeAllowed = true;

protected:
    // Only ever disables: with closeAllowed true again, the entry depends on the bar's own update
    // to come back.
    void EnableMenuItems() override {
        if (!closeAllowed)
            MenuBar()->Find(QStringLiteral("MenuClose"))->SetEnabled(false);
    }
};

// Lists direct children in menu order, separators included; entries of submenus are left out.
QStringList Names(const FXMenuItem* menu) {
    QStringList names;
    for (int i = 0; i < menu->Count(); ++i)
        names.append(menu->Item(i)->Name());
    return names;
}

} // namespace

TEST(MenuBar, OneModelWithSevenMenusInOrder) {
    FXMenuBar* bar = FXMenuBar::Instance();
    EXPECT_EQ(bar, FXMenuBar::Instance());
    EXPECT_EQ(Names(bar), (QStringList{"MenuFile", "MenuEdit", "MenuView", "MenuActions", "MenuTools",
                                       "MenuWindow", "MenuHelp"}));
    // Child looks one level down, so the path is walked step by step, while Find also reaches
    // nested entries.
    const FXMenuItem* newMenu = bar->Child(QStringLiteral("MenuFile"))->Child(QStringLiteral("MenuNew"));
    ASSERT_TRUE(newMenu && newMenu->IsMenu());
    EXPECT_EQ(newMenu->Child(QStringLiteral("MenuNewAccount"))->Shortcut(), QStringLiteral("Cmd+Shift+A"));
    EXPECT_TRUE(bar->Find(QStringLiteral("UntitledMenu15"))->IsSeparator());
    EXPECT_FALSE(bar->Find(QStringLiteral("MenuSystemAddressBook"))->AutoEnable());
    EXPECT_EQ(bar->Child(QStringLiteral("MenuTools"))->Count(), 9);
}

TEST(MenuBar, TheFirstOfTwoEntriesWithOneShortcutKeepsIt) {
    FXMenuBar* bar = FXMenuBar::Instance();
    EXPECT_EQ(bar->Find(QStringLiteral("MenuDuplicate"))->Shortcut(), QStringLiteral("Cmd+D"));
    // The entry loses its shortcut but not its use: a window that binds MenuHold still gets it
    // enabled.
    EXPECT_EQ(bar->Find(QStringLiteral("MenuHold"))->Shortcut(), QString());
}

TEST(MenuBar, LocalizingTwiceGivesTheSameCaptionsAndKeepsSeparators) {
    TestServices services;
    const KeptMenuCaptions kept;
    services.SetText(QStringLiteral("MenuFile"), QStringLiteral("Datei"));
    services.SetText(QStringLiteral("MenuNewAccount"), QStringLiteral("Konto..."));
    services.SetText(QStringLiteral("MenuImportLDAP"), QStringLiteral("LDAP-Verzeichnis..."));
    FXMenuBar* bar = FXMenuBar::Instance();
    bar->LocalizeMenus();
    // The second run would fail if texts were looked up by the current caption: "Datei" is no key,
    // so the caption would turn empty.
    bar->LocalizeMenus();
    EXPECT_EQ(bar->Child(QStringLiteral("MenuFile"))->Caption(), QStringLiteral("Datei"));
    EXPECT_EQ(bar->Find(QStringLiteral("MenuNewAccount"))->Caption(), QStringLiteral("Konto..."));
    EXPECT_EQ(bar->Find(QStringLiteral("MenuImportLDAP"))->Caption(), QStringLiteral("LDAP-Verzeichnis..."));
    EXPECT_TRUE(bar->Find(QStringLiteral("UntitledMenu14"))->IsSeparator());
    // A table without the key gives an empty caption.
    EXPECT_EQ(bar->Find(QStringLiteral("MenuExport"))->Caption(), QString());
}

TEST(MenuBar, EnablingRunsBeforeAShortcutFires) {
    TestServices services;
    ApplicationTarget application;
    FXMenuBar::Instance()->SetApplicationTarget(&application);
    MenuWindow window;
    window.show();
    window.activateWindow();
    // Qt fires a window's shortcuts only while that window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(window.closes, 1);
    window.closeAllowed = false;
    // No UpdateMenus call comes between the flag and the key press, so closes stays at 1 only if
    // the press itself runs EnableMenuItems first.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(window.closes, 1);

    // Entries without a handler in reach stay disabled; the application enables its own.
    FXMenuBar* bar = FXMenuBar::Instance();
    bar->UpdateMenus(&window);
    EXPECT_FALSE(bar->Find(QStringLiteral("MenuPrint"))->Enabled());
    // The window base answers contextual help, but only with a help page is it enabled.
    EXPECT_FALSE(bar->Find(QStringLiteral("MenuContextualHelp"))->Enabled());
    EXPECT_TRUE(bar->Find(QStringLiteral("MenuHold"))->Enabled());
    EXPECT_TRUE(bar->Find(QStringLiteral("MenuSystemAddressBook"))->Enabled());
    application.handlers.Bind(QStringLiteral("MenuPrint"), [] { return true; });
    // MenuWindow binds no MenuPrint, so this update can enable it only through the application's
    // new handler.
    bar->UpdateMenus(&window);
    EXPECT_TRUE(bar->Find(QStringLiteral("MenuPrint"))->Enabled());
    // The bar outlives the local target, so it must let go of the pointer before the target is
    // destroyed.
    FXMenuBar::Instance()->SetApplicationTarget(nullptr);
}

TEST(MenuBar, ClearInAFocusedFieldClearsTheFieldNotTheWindowsItems) {
    TestServices services;
    MenuWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.field->setFocus();
    // Dispatch goes by the focus, so the test waits until the field really has it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.field->hasFocus(); }));
    window.field->SetText(QStringLiteral("query"));

    FXMenuBar* bar = FXMenuBar::Instance();
    bar->UpdateMenus(&window);
    EXPECT_TRUE(bar->Dispatch(bar->Find(QStringLiteral("EditClear")), &window));
    EXPECT_EQ(window.field->Text(), QString());
    EXPECT_EQ(window.deletes, 0);

    // With the focus off the field, the same entry falls through to the window's handler and
    // deletes goes from 0 to 1.
    window.setFocus();
    window.field->clearFocus();
    bar->UpdateMenus(&window);
    EXPECT_TRUE(bar->Dispatch(bar->Find(QStringLiteral("EditClear")), &window));
    EXPECT_EQ(window.deletes, 1);
}

TEST(MenuBar, EveryWindowShowsTheSameEntries) {
    TestServices services;
    const KeptMenuCaptions kept;
    MenuWindow first;
    MenuWindow second;
    FXMenuBar* bar = FXMenuBar::Instance();
    QAction* inFirst = first.findChild<FXMenuBarView*>()->Action(QStringLiteral("MenuNewFax"));
    QAction* inSecond = second.findChild<FXMenuBarView*>()->Action(QStringLiteral("MenuNewFax"));
    ASSERT_TRUE(inFirst && inSecond);
    // The model writes shortcuts with "Cmd"; in Qt that is CTRL, which stands for the Command key
    // on macOS.
    EXPECT_EQ(inFirst->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // Nothing is updated or localized afterwards: both windows' actions must follow the model's
    // change by themselves.
    bar->Find(QStringLiteral("MenuNewFax"))->SetCaption(QStringLiteral("Neues Fax..."));
    EXPECT_EQ(inFirst->text(), QStringLiteral("Neues Fax..."));
    EXPECT_EQ(inSecond->text(), QStringLiteral("Neues Fax..."));
}

TEST(MenuBar, SeparatorsAreLinesWithoutText) {
    TestServices services;
    const KeptMenuCaptions kept;
    MenuWindow window;
    FXMenuBar* bar = FXMenuBar::Instance();
    bar->LocalizeMenus();
    const FXMenuBarView* view = window.findChild<FXMenuBarView*>();
    ASSERT_TRUE(view);
    int separators = 0;
    // A std::function, because the lambda calls itself for submenus. A failed ASSERT inside leaves
    // just the current call, not the test.
    std::function<void(const FXMenuItem*)> check = [&](const FXMenuItem* menu) {
        for (int i = 0; i < menu->Count(); ++i) {
            const FXMenuItem* item = menu->Item(i);
            const QAction* action = view->Action(item->Name());
            ASSERT_TRUE(action) << item->Name().toStdString();
            EXPECT_EQ(action->isSeparator(), item->IsSeparator()) << item->Name().toStdString();
            if (item->IsSeparator()) {
                ++separators;
                // The style would draw any text as a section title beside the line.
                EXPECT_EQ(action->text(), QString()) << item->Name().toStdString();
            }
            check(item);
        }
    };
    check(bar);
    // Without a single separator the text check above would never run and the test would pass
    // emptily.
    EXPECT_GT(separators, 0);
}
