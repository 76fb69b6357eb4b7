#pragma once

#include <QString>

namespace platform {

// The user's folders that the client works in, and where the program finds its own files.
class SpecialFolders {
public:
    // The XDG config home and documents folder, created when missing; empty when the system
    // names none or it cannot be created.
    static QString PreferencesFolder();
    static QString DocumentsFolder();

    // The folder that holds the program's folder "bin": it holds "Resources" and "Languages".
    static QString ApplicationFolder();
    static QString ResourcesFolder();
};

} // namespace platform
