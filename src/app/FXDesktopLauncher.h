#pragma once

#include <QUrl>

#include <functional>

// Hands a web address to the user's browser, or a file or folder to the program the desktop
// assigns to it. Tests put a recorder in the desktop's place.
class FXDesktopLauncher {
public:
    using Opener = std::function<bool(const QUrl& url)>;

    // False when the desktop has no program for it; that is logged.
    static bool Open(const QUrl& url);
    // An empty opener gives the desktop back its place.
    static void SetOpener(Opener opener);
};
