#pragma once

#include "model/resources/FXPictures.h"

#include <QIcon>

// The icons that menu items name by number. A resource icon is numbered 256 plus its place
// in the client's picture table; an icon reference is a number handed out, for the run, to an
// icon that the program registers. Menus are built on the UI thread only.
class FXMenuIcons {
public:
    static constexpr int kResourceBase = 256;

    static int ResourceID(FXPicture picture) { return kResourceBase + static_cast<int>(picture); }
    static int Reference(const QIcon& icon);

    // Type 0 a resource icon, type 1 an icon reference; no icon for an unknown type or number.
    static QIcon Icon(int type, int id);
};
