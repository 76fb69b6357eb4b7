/*
 * Holds the tree of menu entries and tells listeners about changes. Setters emit Changed only when
 * the value differs, so repeated enabling costs the views nothing; Append and Remove emit
 * Restructured from the menu whose list changed.
 */
#include "FXMenuItem.h"

#include "platform/PlatformExceptions.h"

FXMenuItem::FXMenuItem(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

void FXMenuItem::SetCaption(const QString& caption) {
    if (caption == mCaption)
        return;
    mCaption = caption;
    emit Changed();
}

void FXMenuItem::SetShortcut(const QString& shortcut) {
    if (shortcut == mShortcut)
        return;
    mShortcut = shortcut;
    emit Changed();
}

void FXMenuItem::SetEnabled(bool enabled) {
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    emit Changed();
}

void FXMenuItem::SetChecked(bool checked) {
    if (checked == mChecked)
        return;
    mChecked = checked;
    emit Changed();
}

void FXMenuItem::SetVisible(bool visible) {
    if (visible == mVisible)
        return;
    mVisible = visible;
    emit Changed();
}

FXMenuItem* FXMenuItem::Child(const QString& name) const {
    for (FXMenuItem* item : mItems)
        if (item->Name() == name)
            return item;
    return nullptr;
}

// The menu takes ownership through the QObject parent. The item must not still be listed in
// another menu, whose list would keep the pointer.
void FXMenuItem::Append(FXMenuItem* item) {
    item->setParent(this);
    mItems.append(item);
    emit Restructured();
}

void FXMenuItem::Remove(int index) {
    if (index < 0 || index >= mItems.size())
        throw OutOfBoundsException(QStringLiteral("No menu entry %1 in %2").arg(index).arg(Name()));
    // Deletes the entry and its children, so pointers to them end here; listeners then see the
    // shortened list.
    delete mItems.takeAt(index);
    emit Restructured();
}
