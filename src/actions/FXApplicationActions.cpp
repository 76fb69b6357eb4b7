/*
 * Keeps one process-wide hash from menu item name to action, built at first use; the pointers are
 * borrowed, so neither removal nor Clear deletes an action.
 */
#include "FXApplicationActions.h"

#include <QHash>

namespace {

QHash<QString, FXAction*>& Actions() {
    static QHash<QString, FXAction*> actions;
    return actions;
}

} // namespace

void FXApplicationActions::Register(const QString& menuItem, FXAction* action) {
    if (action)
        Actions().insert(menuItem, action);
    else
        Actions().remove(menuItem);
}

FXAction* FXApplicationActions::Find(const QString& menuItem) {
    return Actions().value(menuItem);
}

void FXApplicationActions::Clear() {
    Actions().clear();
}
