#include "ZipArchive.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

namespace platform {

namespace {

// Files are copied into the archive in pieces of this size.
constexpr qint64 kPieceBytes = 100000;

bool AddFile(zipFile archive, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified().toLocalTime();
    zip_fileinfo entry{};
    entry.tmz_date.tm_sec = static_cast<uInt>(modified.time().second());
    entry.tmz_date.tm_min = static_cast<uInt>(modified.time().minute());
    entry.tmz_date.tm_hour = static_cast<uInt>(modified.time().hour());
    entry.tmz_date.tm_mday = static_cast<uInt>(modified.date().day());
    // minizip counts months from 0, as struct tm does.
    entry.tmz_date.tm_mon = static_cast<uInt>(modified.date().month() - 1);
    entry.tmz_date.tm_year = static_cast<uInt>(modified.date().year());
    entry.dosDate = 0;
    entry.internal_fa = 0;
    entry.external_fa = 0;
    const QByteArray name = info.fileName().toUtf8();
    if (zipOpenNewFileInZip64(archive, name.constData(), &entry, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              9, 0) != ZIP_OK)
        return false;
    bool written = true;
    while (written && !file.atEnd()) {
        const QByteArray piece = file.read(kPieceBytes);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError)
            written = false;
        else if (!piece.isEmpty())
            written = zipWriteInFileInZip(archive, piece.constData(), static_cast<unsigned>(piece.size())) ==
                      ZIP_OK;
    }
    return zipCloseFileInZip(archive) == ZIP_OK && written;
}

} // namespace

bool ZipArchive::Write(const QString& archive, const QStringList& files, const QString& comment) {
    QTemporaryFile aside(archive + QStringLiteral(".XXXXXX.part"));
    if (!aside.open())
        return false;
    // minizip writes the file itself, by its name.
    aside.close();
    const QByteArray asidePath = QFile::encodeName(aside.fileName());
    zipFile zip = zipOpen64(asidePath.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool complete = true;
    for (const QString& file : files)
        complete = complete && AddFile(zip, file);
    const QByteArray commentText = comment.toUtf8();
    complete = zipClose(zip, commentText.constData()) == ZIP_OK && complete;
    // QFile::rename never replaces a file that is there.
    if (!complete || !QFile::rename(aside.fileName(), archive))
        return false;
    aside.setAutoRemove(false);
    return true;
}

} // namespace platform
