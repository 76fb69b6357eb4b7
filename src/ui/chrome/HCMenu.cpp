/*
 * Turns a list of items into a QMenu and carries the user's choice back to the menu it was made
 * in. SetUpItems has each visible item set up its action and notes in choices which menu and index
 * the action stands for. Open shows the result; when an action is triggered, it looks the action
 * up there, stores the index in the owner's SelectedItem and calls the answer.
 */
#include "HCMenu.h"

#include "FXChoosableParentsMenu.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>

HCMenu::HCMenu() {
    Initialize(QStringLiteral("M"));
}

HCMenu::HCMenu(const QString& title) {
    Initialize(title);
}

void HCMenu::Initialize(const QString& title) {
    Items.clear();
    HelpString = QStringLiteral("Help");
    SpaceForMark = true;
    DefaultItem = -1;
    Title = title;
}

void HCMenu::SetAllEnabled(bool enabled) {
    for (const std::shared_ptr<ConItem>& item : Items)
        item->Enabled = enabled;
}

void HCMenu::MakeFontMenu(bool useFont) {
    Items.clear();
    for (const QString& family : QFontDatabase::families()) {
        auto item = std::make_shared<ConItem>(family);
        if (useFont)
            item->Font = family;
        Items.append(item);
    }
}

QMenu* HCMenu::MakeMe(QWidget* parent, HCMenuChoices& choices) {
    auto* menu = new FXChoosableParentsMenu(parent);
    // A size of 0 leaves the menu in its default font.
    if (FontSize > 0) {
        QFont font = menu->font();
        font.setPointSize(FontSize);
        menu->setFont(font);
    }
    SetUpItems(menu, choices, false);
    return menu;
}

void HCMenu::AssertMenuItemProperties(QMenu* menu, HCMenuChoices& choices) {
    if (!menu->actions().isEmpty())
        SetUpItems(menu, choices, true);
}

void HCMenu::SetUpItems(QMenu* menu, HCMenuChoices& choices, bool inPlace) {
    int position = 0;
    for (int index = 0; index < Items.size(); ++index) {
        ConItem& item = *Items[index];
        if (!item.Visible)
            continue;
        // Positions count the visible items from 1, while choices keeps the index in Items: with
        // items 0 and 1 hidden, item 2 has position 1 but is recorded as 2.
        ++position;
        if (inPlace)
            item.InhibitNewItem = true;
        if (QAction* action = item.Setup(menu, position, choices); action && !action->isSeparator())
            choices.insert(action, {this, index});
    }
}

void HCMenu::ShowMenu(QMenu* menu, const QPoint& at, QAction* under) {
    menu->popup(at, under);
}

void HCMenu::Open(int x, int y, QWidget* window, Chosen chosen) {
    // Shared with the handler below, because Open returns while the menu is still showing and the
    // map has to last until the choice.
    auto choices = std::make_shared<HCMenuChoices>();
    QMenu* menu = MakeMe(window, *choices);
    // Hidden, whether chosen from or dismissed, it goes once the choice has been handed on.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    QAction* help = nullptr;
    QAction* under = nullptr;
    if (UseHelp) {
        menu->addSeparator();
        help = menu->addAction(HelpString);
    } else {
        // The visible item at SelectedItem's position lies under the point.
        int position = 0;
        // Hidden items do not advance the count: with item 1 hidden and SelectedItem 1, item 2
        // goes under the point.
        for (int index = 0; index < Items.size() && !under; ++index)
            if (Items[index]->Visible && position++ == SelectedItem)
                under = choices->key({this, index}, nullptr);
    }
    // A submenu's choice reaches the root's signal too.
    QObject::connect(menu, &QMenu::triggered, menu,
                     [this, choices, help, chosen = std::move(chosen)](QAction* action) {
                         // The answer may take the window, and this handler, along.
                         const Chosen answer = chosen;
                         if (action == help) {
                             SelectedItem = -1;
                             answer(*this);
                             return;
                         }
                         const auto choice = choices->value(action, {nullptr, -1});
                         HCMenu* owner = choice.first;
                         // An action that was never recorded gives a null owner. Enabled is read
                         // at the moment of choice, and the index is applied to Items as they are
                         // then, so the list must not be reordered or shortened while the menu is
                         // open.
                         if (!owner || !owner->Items[choice.second]->Enabled)
                             return;
                         owner->SelectedItem = choice.second;
                         answer(*owner);
                     });
    QPoint at(x, y);
    // The menu has not been shown yet, so its size hint stands in for its size. A 120 by 80 menu
    // with placement 3 at (500, 400) opens at (380, 320).
    const QSize size = menu->sizeHint();
    if (MousePlacement == 1 || MousePlacement == 3)
        at.rx() -= size.width();
    if (MousePlacement == 2 || MousePlacement == 3)
        at.ry() -= size.height();
    ShowMenu(menu, at, under);
}
