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
    // Copies source into a new file beside target that then takes target's place, so a copy
    // over an existing file (the user confirmed it) replaces it, and a failed one leaves it
    // whole. False when the copy or the rename fails; no partial file is left.
    static bool Copy(const QString& source, const QString& target);
};

} // namespace platform
