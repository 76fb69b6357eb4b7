/*
 * Copies go to a sibling file first and reach the target's name only through the rename in
 * Replace.
 */
#include "FileReplacement.h"

#include <QFile>

#include <cstdio>
#include <sys/stat.h>

namespace platform {

std::optional<mode_t> FileReplacement::KeptMode(const QString& file) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return std::nullopt;
    // The mask drops the file type and set-id bits: 0100640 becomes 0640.
    return info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
}

bool FileReplacement::Replace(const QString& replacement, const QString& file) {
    const QByteArray from = QFile::encodeName(replacement);
    // Mode before rename, so the new content never appears under file's name with wider
    // permissions.
    if (const std::optional<mode_t> mode = KeptMode(file); mode && ::chmod(from.constData(), *mode) != 0)
        return false;
    return std::rename(from.constData(), QFile::encodeName(file).constData()) == 0;
}

bool FileReplacement::Copy(const QString& source, const QString& target) {
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy refuses an existing destination, so a leftover would block the copy.
    QFile::remove(partial);
    if (source.isEmpty() || !QFile::copy(source, partial))
        return false;
    if (Replace(partial, target))
        return true;
    QFile::remove(partial);
    return false;
}

} // namespace platform
