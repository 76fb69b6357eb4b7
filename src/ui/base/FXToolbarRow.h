#pragma once

#include "FXToolbarPictures.h"

// One button of a window's toolbar table: its name (which keys its texts), its left edge, the
// caption it is made with (none for a button that shows none of its own), its pictures and the
// window's entry that its Action runs (none for a button that the window binds itself).
template <class Window> struct FXToolbarRow {
    const char* name;
    int left;
    const char* caption;
    FXToolbarPictures pictures;
    void (Window::*entry)() = nullptr;
};
