#pragma once

#include <QString>

class FXMenuItem;

// The text a menu entry shows in a Qt menu. A menu title of the bar is underlined at its first
// letter that no title before it took, so that Alt and the letter opens it; an ampersand of a
// caption shows as itself.
class FXMenuMnemonics {
public:
    static QString Text(const FXMenuItem* item);
};
