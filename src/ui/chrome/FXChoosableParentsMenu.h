#pragma once

#include <QMenu>

// A menu whose submenu items can themselves be chosen when marked so: a click on such an item,
// or Return while it is active, triggers it and closes the menus, where a plain menu only
// opens the submenu.
class FXChoosableParentsMenu : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;

    // Marks an item that carries a submenu as one that can be chosen itself.
    static void SetChoosable(QAction* action, bool choosable);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Triggers the action when it is a choosable parent, closing this menu and those above it.
    bool Choose(QAction* action);
};
