#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

namespace platform {

// A save by replacement writes a new file and renames it over the old one. The new file takes
// over the old one's permission bits, so a file the user closed to others stays closed.
class FileReplacement {
public:
    // The permission bits of file; none when there is no file yet.
    static std::optional<mode_t> KeptMode(const QString& file);
    // Gives replacement the permission bits of file, when there is one, and renames it over
    // file in one step. False with errno set when either fails; replacement is then left.
    static bool Replace(const QString& replacement, const QString& file);
};

} // namespace platform
