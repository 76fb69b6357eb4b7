#pragma once

#include "FXMenuItem.h"

// A menu or submenu of the menu model: an entry whose entries it can localize.
class FXMenu : public FXMenuItem {
    Q_OBJECT

public:
    using FXMenuItem::FXMenuItem;

    bool IsMenu() const override { return true; }
    // Gives every entry, depth first, the text under its name; separators stay. The menu's own
    // caption is its parent's to set.
    void Localize();
};
