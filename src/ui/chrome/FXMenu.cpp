/*
 * Localizes captions by recursion into submenus; an exception stops the walk, goes to
 * ExceptionExtensions::Cascade and leaves the captions set before it changed.
 */
#include "FXMenu.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"

void FXMenu::Localize() {
    try {
        for (int i = 0; i < Count(); ++i) {
            FXMenuItem* item = Item(i);
            if (!item->IsSeparator())
                item->SetCaption(AppServices::LocalizedString(item->Name()));
            if (auto* menu = qobject_cast<FXMenu*>(item))
                menu->Localize();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
