#pragma once

#include "ConItem.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <memory>

class QMenu;
class QWidget;

// A hierarchical pop-up menu built in memory from ConItems (each may carry a submenu), shown
// at a screen point and torn down when the user has chosen. The answer is the menu in which
// the item was chosen, with the item's index in SelectedItem.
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

    // Shows the menu at a global screen point; none when nothing (or a disabled item) was
    // chosen. The window is accepted and not used for placing.
    HCMenu* Open(int x, int y, QWidget* window = nullptr);

    // Builds the platform menu of this menu and, through its items, of its submenus.
    QMenu* MakeMe(QWidget* parent, HCMenuChoices& choices);
    // Applies the items again to a menu built from them (texts, marks, styles, states, icons),
    // in place; a menu without items is left alone.
    void AssertMenuItemProperties(QMenu* menu, HCMenuChoices& choices);

protected:
    // Shows the built menu and answers the chosen action; tests stand in for the user here.
    virtual QAction* ShowMenu(QMenu* menu, const QPoint& at, QAction* under);

private:
    void Initialize(const QString& title);
    void SetUpItems(QMenu* menu, HCMenuChoices& choices, bool inPlace);
};
