#pragma once

#include "ConItem.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QMenu;
class QWidget;

// A hierarchical pop-up menu built in memory from ConItems (each may carry a submenu), shown
// at a screen point and torn down when the user has chosen. The answer is the menu in which
// the item was chosen, with the item's index in SelectedItem; it comes after the click, never
// from a loop of the menu's own.
class HCMenu {
public:
    HCMenu();
    explicit HCMenu(const QString& title);

    int DefaultItem = -1;
    int FontSize = 0;
    QString HelpString;
    QList<std::shared_ptr<ConItem>> Items;
    // Which corner sits at the point: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    int MousePlacement = 0;
    // Before showing (pop-up form): the visible item placed under the point. After a choice:
    // the index in Items of the chosen item, -1 for the help item.
    int SelectedItem = 0;
    bool SpaceForMark = true;
    QString Title;
    // Shown as a contextual menu with a help item when true.
    bool UseHelp = false;
    QVariant UserData;

    void AddItem(const std::shared_ptr<ConItem>& item) { Items.append(item); }
    void AddItem(const QString& text) { Items.append(std::make_shared<ConItem>(text)); }
    void InsertItem(const std::shared_ptr<ConItem>& item, int index) { Items.insert(index, item); }
    void InsertItem(const QString& text, int index) { Items.insert(index, std::make_shared<ConItem>(text)); }
    void SetAllEnabled(bool enabled);
    void MakeFontMenu(bool useFont);

    using Chosen = std::function<void(HCMenu& chosen)>;
    // Shows the menu at a global screen point and returns at once; chosen gets the menu of the
    // choice once the user has made one (nothing when the menu is dismissed or a disabled item
    // is chosen). The shown menu belongs to the window, when one is given, and goes with it,
    // answer and all; this menu must outlive its shown form (a window's own menu does).
    void Open(int x, int y, QWidget* window, Chosen chosen);

    // Builds the platform menu of this menu and, through its items, of its submenus.
    QMenu* MakeMe(QWidget* parent, HCMenuChoices& choices);
    // Applies the items again to a menu built from them (texts, marks, styles, states, icons),
    // in place; a menu without items is left alone.
    void AssertMenuItemProperties(QMenu* menu, HCMenuChoices& choices);

protected:
    // Shows the built menu, whose triggered signal carries the choice; tests stand in for the
    // user here.
    virtual void ShowMenu(QMenu* menu, const QPoint& at, QAction* under);

private:
    void Initialize(const QString& title);
    void SetUpItems(QMenu* menu, HCMenuChoices& choices, bool inPlace);
};
