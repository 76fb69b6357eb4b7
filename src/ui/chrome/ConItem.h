#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

class HCMenu;
class QAction;
class QIcon;
class QMenu;
class QPainter;

// Which menu of a built tree, and which index of its items, each shown action stands for.
using HCMenuChoices = QHash<QAction*, std::pair<HCMenu*, int>>;

// One item of a contextual menu: text, mark, style, font, indent, enabled and visible state
// and an optional submenu, applied each time its menu is built.
class ConItem {
public:
    ConItem();
    explicit ConItem(const QString& text);

    bool Checked = false;
    bool Enabled = true;
    QString Font;
    QColor FontColor;
    bool Hierarchical = false;
    std::shared_ptr<HCMenu> HierMenu;
    // The item that opens the submenu can itself be chosen.
    bool HierSelectable = false;
    // False: the icon shows disabled.
    bool IconEnabled = true;
    // 0: no icon; else a number that FXMenuIcons knows under IconType.
    int IconID = 0;
    // 0 a resource icon, 1 an icon reference.
    int IconType = 0;
    int IndentLevel = 0;
    // One-shot: the next set-up applies the item to the menu's item at its position instead
    // of appending a new one.
    bool InhibitNewItem = false;
    QString Mark;
    // Any of the words "bold", "italic", "underline" in any letter case.
    QString Style;
    QString Text;
    QVariant UserData;
    bool Visible = true;

    // The style words as bits: 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow.
    int StyleBits() const;
    // Appends the item to a built menu, or applies it to the item at position (1-based among
    // the visible items) when InhibitNewItem is set; none for an invisible item.
    QAction* Setup(QMenu* menu, int position, HCMenuChoices& choices);
    // Draws the item into a graphics area of the item's height.
    void DrawInto(QPainter& g, int x, int y, int height, int size, bool markSpace, bool enabled) const;

private:
    void Initialize();
    QIcon MenuIcon() const;
};
