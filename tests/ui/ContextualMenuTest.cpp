/*
 * Drives HCMenu with no person at the screen: two subclasses override ShowMenu, the step where the
 * menu meets the user, and pick an item by its text, one by triggering its action and one by a
 * mouse click on the shown popup. Choice opens the menu and returns the HCMenu handed to the
 * callback, and the test then reads SelectedItem from that menu. The icon and assertion tests open
 * nothing and look at the QMenu that MakeMe builds.
 */
#include "ui/chrome/FXMenuIcons.h"
#include "ui/chrome/HCMenu.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands in for the user: chooses the n-th action that the shown menu (or a submenu) offers.
class ChoosingMenu : public HCMenu {
public:
    // Compared with the trimmed title, and kept from one opening to the next until a test sets it
    // again.
    QString choose;
    QPoint shownAt;

protected:
    void ShowMenu(QMenu* menu, const QPoint& at, QAction* /*under*/) override {
        shownAt = at;
        if (QAction* action = Find(menu))
            action->trigger();
        // This override ends the life of the shown menu, chosen from or not. It comes after the
        // trigger because the found action belongs to the menu or one of its submenus.
        delete menu;
    }

private:
    // Searches depth first in shown order. An action with a submenu never matches by its own
    // title; only what lies inside it can.
    QAction* Find(QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* inner = Find(action->menu()))
                    return inner;
            } else if (action->text().trimmed() == choose) {
                // The first match settles this level, so a disabled one gives null. When that
                // happens inside a submenu, the outer loop goes on with the items after it.
                return action->isEnabled() ? action : nullptr;
            }
        }
        return nullptr;
    }
};

// Stands in for the user with the mouse: clicks the shown item of that text, as a real menu
// gets it.
class ClickingMenu : public HCMenu {
public:
    QString click;

protected:
    // The base call must return with the menu still up: the click needs the laid-out geometry of
    // the item.
    void ShowMenu(QMenu* menu, const QPoint& at, QAction* under) override {
        HCMenu::ShowMenu(menu, at, under);
        for (QAction* action : menu->actions())
            if (action->text() == click)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // A click on an item that only opens its submenu leaves the menu showing, so it is hidden
        // here in either case.
        menu->hide();
        // The hidden menu goes on its own.
        const QPointer<QMenu> shown(menu);
        // Deferred deletions wait for an event loop that this test does not return to, so they are
        // delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull());
    }
};

// What the menu answered to one opening: the menu of the choice, none when nothing was chosen.
HCMenu* Choice(HCMenu& menu, int x, int y) {
    // The callback writes to this local through a reference, so it has to run before Open returns.
    // Both subclasses finish the choice inside ShowMenu, which makes that hold.
    HCMenu* answer = nullptr;
    menu.Open(x, y, nullptr, [&answer](HCMenu& chosen) { answer = &chosen; });
    return answer;
}

// One size and one pixel format for every picture, so that comparing two images compares their
// pixels.
QImage IconPicture(const QAction* action) {
    return action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(ContextualMenu, AnswersTheIndexInItsItemsNotTheShownPosition) {
    ChoosingMenu menu;
    for (const char* text : {"zero", "one", "two", "-", "four"})
        menu.AddItem(QLatin1String(text));
    // With "zero" hidden, "two" is shown second yet answers 2, and "four" is shown fourth yet
    // answers 4: hidden items and the separator keep their place in Items.
    menu.Items[0]->Visible = false;
    menu.choose = QStringLiteral("two");
    EXPECT_EQ(Choice(menu, 10, 10), &menu);
    EXPECT_EQ(menu.SelectedItem, 2);
    menu.choose = QStringLiteral("four");
    EXPECT_EQ(Choice(menu, 10, 10), &menu);
    EXPECT_EQ(menu.SelectedItem, 4);
    // No title matches, so nothing is triggered and the callback never runs.
    menu.choose = QStringLiteral("nothing");
    EXPECT_EQ(Choice(menu, 10, 10), nullptr);
}

TEST(ContextualMenu, SubmenusHelpAndPlacement) {
    ChoosingMenu menu;
    menu.AddItem(QStringLiteral("Mode"));
    auto sizes = std::make_shared<HCMenu>();
    sizes->AddItem(QStringLiteral("Small"));
    sizes->AddItem(QStringLiteral("Large"));
    menu.Items[0]->Hierarchical = true;
    menu.Items[0]->HierMenu = sizes;
    menu.choose = QStringLiteral("Large");
    // The callback gets the submenu that holds the choice, not the menu that was opened, and
    // SelectedItem counts within that submenu: "Large" is its item 1.
    EXPECT_EQ(Choice(menu, 500, 400), sizes.get());
    EXPECT_EQ(sizes->SelectedItem, 1);

    menu.UseHelp = true;
    menu.choose = QStringLiteral("Help");
    EXPECT_EQ(Choice(menu, 500, 400), &menu);
    // The help entry is not among Items, so it has no index; the opened menu still answers, with
    // -1.
    EXPECT_EQ(menu.SelectedItem, -1);

    menu.MousePlacement = 3;
    menu.choose = QStringLiteral("Small");
    // Only the place matters here: with this placement the menu goes up to the left of and above
    // the point given to Open.
    Choice(menu, 500, 400);
    EXPECT_LT(menu.shownAt.x(), 500);
    EXPECT_LT(menu.shownAt.y(), 400);

    // "Small" is still found, but disabled, so the opening ends without a choice.
    sizes->SetAllEnabled(false);
    EXPECT_EQ(Choice(menu, 500, 400), nullptr);
}

TEST(ContextualMenuItem, StyleWordsAndLightenedDrawing) {
    ConItem item(QStringLiteral("Bold"));
    item.Style = QStringLiteral("Underline and BOLD");
    // Style words are found in any case and amid other words. The 5 has two bits set, one for each
    // style named.
    EXPECT_EQ(item.StyleBits(), 5);
    item.FontColor = QColor(10, 20, 30);
    item.Style.clear();
    QImage picture(80, 20, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    item.DrawInto(painter, 2, 0, 20, 14, false, false);
    // Painting has to be finished before the pixels are read below.
    painter.end();
    bool lightened = false;
    // Smoothed glyph edges blend with the white ground, so the search asks for just one pixel of
    // the full colour and stops there. Each channel expected is 120 above FontColor: 10, 20, 30
    // gives 130, 140, 150.
    for (int x = 0; x < picture.width() && !lightened; ++x)
        for (int y = 0; y < picture.height() && !lightened; ++y)
            lightened = picture.pixelColor(x, y) == QColor(130, 140, 150);
    EXPECT_TRUE(lightened);
}

TEST(ContextualMenu, ASubmenusItemIsChosenItselfOnlyWhenHierSelectable) {
    ClickingMenu menu;
    menu.AddItem(QStringLiteral("Plain"));
    menu.AddItem(QStringLiteral("Mode"));
    auto sizes = std::make_shared<HCMenu>();
    sizes->AddItem(QStringLiteral("Small"));
    menu.Items[1]->Hierarchical = true;
    menu.Items[1]->HierMenu = sizes;
    menu.click = QStringLiteral("Mode");
    EXPECT_EQ(Choice(menu, 100, 100), nullptr) << "a click only opens the submenu";
    menu.Items[1]->HierSelectable = true;
    EXPECT_EQ(Choice(menu, 100, 100), &menu);
    EXPECT_EQ(menu.SelectedItem, 1);
    // Disabling wins over HierSelectable: the same click now chooses nothing.
    menu.Items[1]->Enabled = false;
    EXPECT_EQ(Choice(menu, 100, 100), nullptr);
}

TEST(ContextualMenuItem, IconsByResourceNumberOrReferenceShownEnabledOrNot) {
    const QImage flag = SmallWarningFlag().convertToFormat(QImage::Format_ARGB32);
    // A null flag would equal the null picture of a missing icon, and the comparison below would
    // pass without showing anything.
    ASSERT_FALSE(flag.isNull());
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(QColor(200, 0, 0));
    // This number means something only together with IconType 1; items 1, 3 and 4 share it, so
    // their results differ by type and enabled state alone.
    const int reference = FXMenuIcons::Reference(QIcon(QPixmap::fromImage(red)));

    HCMenu menu;
    for (const char* text : {"resource", "reference", "none", "unknown type", "dimmed"})
        menu.AddItem(QLatin1String(text));
    menu.Items[0]->IconID = FXMenuIcons::ResourceID(FXPicture::SmallWarningFlag);
    menu.Items[1]->IconID = reference;
    menu.Items[1]->IconType = 1;
    // A valid reference under a type that is not known gives no icon rather than a wrong one.
    menu.Items[3]->IconID = reference;
    menu.Items[3]->IconType = 2;
    menu.Items[4]->IconID = reference;
    menu.Items[4]->IconType = 1;
    menu.Items[4]->IconEnabled = false;
    HCMenuChoices choices;
    std::unique_ptr<QMenu> built(menu.MakeMe(nullptr, choices));
    const QList<QAction*> actions = built->actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(IconPicture(actions[0]), flag);
    EXPECT_EQ(IconPicture(actions[1]), red);
    EXPECT_TRUE(actions[2]->icon().isNull());
    EXPECT_TRUE(actions[3]->icon().isNull());
    // A dimmed icon is not the icon's own picture, on an item that stays enabled.
    EXPECT_FALSE(actions[4]->icon().isNull());
    EXPECT_NE(IconPicture(actions[4]), red);
    EXPECT_TRUE(actions[4]->isEnabled());
}

TEST(ContextualMenu, AssertingAppliesTheItemsToTheBuiltMenuInPlace) {
    HCMenu menu;
    for (const char* text : {"hidden", "one", "two", "three"})
        menu.AddItem(QLatin1String(text));
    menu.Items[0]->Visible = false;
    HCMenuChoices choices;
    std::unique_ptr<QMenu> built(menu.MakeMe(nullptr, choices));
    // The hidden item gets no action, so action i stands for Items[i + 1] in the checks below.
    ASSERT_EQ(built->actions().size(), 3);
    const QList<QAction*> before = built->actions();

    menu.Items[1]->Text = QStringLiteral("uno");
    menu.Items[2]->Checked = true;
    menu.Items[3]->Text = QStringLiteral("-");
    menu.AssertMenuItemProperties(built.get(), choices);
    // Compares the action pointers: the same objects in the same order, changed in place and not
    // replaced.
    EXPECT_EQ(built->actions(), before) << "no item appended";
    EXPECT_EQ(before[0]->text(), QStringLiteral("uno"));
    EXPECT_TRUE(before[1]->isChecked());
    EXPECT_TRUE(before[2]->isSeparator());
    EXPECT_EQ(before[2]->text(), QString()) << "a separator shows no title";
    // The flag must be down again on all items, the hidden one included, or the next build would
    // leave items out.
    for (const std::shared_ptr<ConItem>& item : menu.Items)
        EXPECT_FALSE(item->InhibitNewItem) << "one-shot";

    // The next build appends as usual.
    HCMenuChoices again;
    std::unique_ptr<QMenu> rebuilt(menu.MakeMe(nullptr, again));
    EXPECT_EQ(rebuilt->actions().size(), 3);
    // A menu with no actions to apply the items to stays empty; asserting does not build it.
    QMenu empty;
    menu.AssertMenuItemProperties(&empty, again);
    EXPECT_TRUE(empty.actions().isEmpty());
}
