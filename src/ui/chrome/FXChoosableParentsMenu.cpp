/*
 * Intercepts a left release or Return before QMenu handles it; whatever Choose turns down goes on
 * to QMenu as usual, and the mark itself is a dynamic property on the action.
 */
#include "FXChoosableParentsMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {
const char* const kChoosable = "nvChoosableParent";
} // namespace

void FXChoosableParentsMenu::SetChoosable(QAction* action, bool choosable) {
    action->setProperty(kChoosable, choosable);
}

bool FXChoosableParentsMenu::Choose(QAction* action) {
    if (!action || !action->menu() || !action->isEnabled() || !action->property(kChoosable).toBool())
        return false;
    // Climbs from this menu to the first parent that is no QMenu, hiding each, so the action's
    // handlers run with the menus closed.
    for (QWidget* widget = this; auto* menu = qobject_cast<QMenu*>(widget); widget = widget->parentWidget())
        menu->hide();
    action->trigger();
    return true;
}

void FXChoosableParentsMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Choose(actionAt(event->position().toPoint())))
        return;
    QMenu::mouseReleaseEvent(event);
}

void FXChoosableParentsMenu::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Choose(activeAction()))
        return;
    QMenu::keyPressEvent(event);
}
