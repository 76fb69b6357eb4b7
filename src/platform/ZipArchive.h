#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Writes a ZIP archive of whole files on minizip: each file at the archive's root under its own
// name, deflated at level 9, dated with its modification time in local time, with no extra
// fields and no entry comments. The archive is written beside its place and renamed there once
// complete, so that nobody ever finds it half-made.
class ZipArchive {
public:
    // Packs files, in order, into a new archive at archive with the comment. The place must be
    // free: an archive is never written over another file. False when a file cannot be read or
    // the archive cannot be written; nothing is left behind then.
    static bool Write(const QString& archive, const QStringList& files, const QString& comment);
};

} // namespace platform
