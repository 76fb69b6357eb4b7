#include "FXAttachment.h"

#include "FXFileConfinement.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "base/Utils.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/TiffFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <sys/stat.h>

namespace {

// What may stand in an annotation's place. Not a named pipe, socket or device: reading it would
// block the load. Not a link: it would put any picture from elsewhere on the page (a stationery
// unpacked from an archive can hold one).
bool MayBeAnnotation(const QString& file) {
    struct stat info {};
    return ::lstat(QFile::encodeName(file).constData(), &info) == 0 &&
           (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
}

constexpr int AnnotationDotsPerMetre = 11811; // 300 dpi
constexpr int DeleteTries = 100;

// Gives an undeletable file a name of its own so that nothing takes it for current data.
void SetAside(const QString& file) {
    const QString renamed = file + QStringLiteral("-") +
                            QString::number(QRandomGenerator::global()->bounded(65536), 16).toUpper();
    if (QFile::rename(file, renamed))
        QFile::moveToTrash(renamed);
}

} // namespace

void FXAttachment::FailedCopy(const QString& source, const QString& target) {
    // A folder or device in a file's place is a broken record, kept as it reads; a file that
    // could not be copied (a failed copy leaves nothing behind) must not stay named.
    if (QFileInfo(source).isFile())
        throw IOException(QStringLiteral("Cannot copy %1 to %2").arg(source, target));
}

QString FXAttachment::AnnotationFileName(const QString& rendered, int page) {
    return QDir(QFileInfo(rendered).absolutePath())
        .filePath(FolderItemExtensions::Title(rendered) + QStringLiteral(".a") + QString::number(page + 1));
}

bool FXAttachment::InFolder(const QString& file, const QString& folder) {
    return QDir::cleanPath(QFileInfo(file).absolutePath()) ==
           QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QMap<int, QString> FXAttachment::AnnotationFilesFrom(const QString& rendered, int first) {
    QMap<int, QString> files;
    const QString prefix = FolderItemExtensions::Title(rendered) + QStringLiteral(".a");
    const QDir folder(QFileInfo(rendered).absolutePath());
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(prefix))
            continue;
        bool number = false;
        const int page = QStringView(name).mid(prefix.size()).toInt(&number) - 1;
        const QString file = folder.filePath(name);
        // Only the name the page's file has: not "<title>.a02" nor "<title>.a+2".
        if (number && page >= first && file == AnnotationFileName(rendered, page) && MayBeAnnotation(file))
            files.insert(page, file);
    }
    return files;
}

QString FXAttachment::FreeName(const QString& folder, const QString& baseName) {
    const QDir dir(folder);
    QString candidate = dir.filePath(baseName);
    const QString title = Utils::FileTitle(baseName);
    const QString extension = FolderItemExtensions::Extension(baseName);
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n) {
        candidate =
            dir.filePath(title + QLatin1Char(' ') + QString::number(n) + QLatin1Char('.') + extension);
        platform::Yield();
    }
    return candidate;
}

QString FXAttachment::AnnotationFile(int page) {
    LoadAnnotations();
    return mAnnotationFiles.value(page);
}

void FXAttachment::SetAnnotationFile(int page, const QString& file) {
    LoadAnnotations();
    mAnnotationFiles.insert(page, file);
}

bool FXAttachment::HasAnnotations() {
    LoadAnnotations();
    return !mAnnotationFiles.isEmpty();
}

void FXAttachment::LoadAnnotations() {
    try {
        if (mAnnotationsLoaded || mRenderedFile.isEmpty())
            return;
        mAnnotationsLoaded = true;
        int held = 0;
        try {
            held = platform::TiffFile::PageCount(mRenderedFile);
        } catch (...) {
            if (mPageCount == 0)
                throw;
            AppServices::Log(
                QStringLiteral("The pages of %1 cannot be counted; no annotation of it is looked up")
                    .arg(mRenderedFile),
                ExceptionExtensions::ForLog(std::current_exception()));
        }
        if (mPageCount == 0)
            mPageCount = held;
        // A stored count is a claim of an index or a server: only the file's own pages can be annotated.
        const int pages = std::min(mPageCount, held);
        for (int page = 0; page < pages; ++page) {
            const QString file = AnnotationFileName(mRenderedFile, page);
            if (MayBeAnnotation(file))
                mAnnotationFiles.insert(page, file);
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAttachment::SaveAnnotations(QImage picture, int page) {
    try {
        if (picture.isNull() || mRenderedFile.isEmpty())
            return;
        const QString file = AnnotationFileName(mRenderedFile, page);
        picture.setDotsPerMeterX(AnnotationDotsPerMetre);
        picture.setDotsPerMeterY(AnnotationDotsPerMetre);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG"))
            throw IOException(QStringLiteral("Cannot encode the annotation of ") + file);
        FolderItemExtensions::ReplaceWithNewTextFile(file, png, QStringLiteral("annotation"));
        SetAnnotationFile(page, file);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAttachment::DeleteAnnotations() {
    try {
        LoadAnnotations();
        const QList<int> pages = mAnnotationFiles.keys();
        for (int page : pages) {
            const QString file = mAnnotationFiles.value(page);
            if (file.isEmpty() || !QFileInfo::exists(file))
                continue;
            if (!FXFileConfinement::Contains(file)) {
                FXFileConfinement::RemoveFile(file); // logs the refusal
                continue;
            }
            for (int attempt = 0; attempt < DeleteTries && QFileInfo::exists(file); ++attempt) {
                QFile::remove(file);
                platform::Yield();
            }
            if (QFileInfo::exists(file))
                SetAside(file);
            mAnnotationFiles.remove(page);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAttachment::DeleteFiles() {
    try {
        LoadAnnotations();
        if (!mRenderedFile.isEmpty() && QFileInfo::exists(mRenderedFile) &&
            FXFileConfinement::RemoveFile(mRenderedFile))
            mRenderedFile.clear();
        DeleteAnnotations();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QStringList FXAttachment::StoredFiles() const {
    QStringList files;
    if (!mRenderedFile.isEmpty())
        files.append(mRenderedFile);
    // Annotations never looked up were not changed here; they stay as they were stored.
    for (const QString& file : mAnnotationFiles)
        if (!file.isEmpty())
            files.append(file);
    return files;
}

void FXAttachment::CopyFilesTo(const QString& folder, QStringList* made) {
    try {
        TransferFilesTo(folder, false, made);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAttachment::MoveFilesTo(const QString& folder) {
    try {
        TransferFilesTo(folder, true, nullptr);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAttachment::TransferFilesTo(const QString& folder, bool move, QStringList* made) {
    if (!QFileInfo(folder).isDir())
        throw IOException(QStringLiteral("No folder at ") + folder);
    // The annotations are found by the rendered file's current name, so they are looked up first.
    LoadAnnotations();
    if (!mRenderedFile.isEmpty() && QFileInfo::exists(mRenderedFile) && !InFolder(mRenderedFile, folder)) {
        const QString rendered = FreeName(folder, QFileInfo(mRenderedFile).fileName());
        if (QFile::copy(mRenderedFile, rendered)) {
            if (made)
                made->append(rendered);
            // A file named by a stored path outside the client's folders is copied, never moved away.
            if (move && FXFileConfinement::Contains(mRenderedFile))
                QFile::remove(mRenderedFile);
            mRenderedFile = rendered;
            mRenderedFilepath = Utils::FormatJavaFilepath(rendered);
        } else {
            FailedCopy(mRenderedFile, rendered);
        }
    }
    if (mRenderedFile.isEmpty())
        return;
    // Each annotation takes the rendered file's title, whatever name a clash gave that file.
    const QList<int> pages = mAnnotationFiles.keys();
    for (int page : pages) {
        const QString source = mAnnotationFiles.value(page);
        const QString target = AnnotationFileName(mRenderedFile, page);
        if (!source.isEmpty() && QFileInfo::exists(source) && source != target) {
            // A file of that name is a leftover of an earlier fax: it would be taken for this page.
            if (QFileInfo::exists(target))
                FXFileConfinement::RemoveFile(target);
            if (QFile::copy(source, target)) {
                if (made)
                    made->append(target);
                if (move && FXFileConfinement::Contains(source))
                    QFile::remove(source);
                mAnnotationFiles.insert(page, target);
            } else {
                FailedCopy(source, target);
            }
        }
        platform::Yield();
    }
}

void FXAttachment::StoreRenderedFileTo(const QString& folder) {
    const QFileInfo source(mRenderedFile);
    QString title = FolderItemExtensions::Title(mRenderedFile);
    const QString extension = FolderItemExtensions::Extension(mRenderedFile);
    const QString wordPrefix = QStringLiteral("Microsoft Word - ");
    if (title.startsWith(wordPrefix, Qt::CaseInsensitive))
        title = title.mid(wordPrefix.size());
    const qsizetype marker = title.indexOf(QStringLiteral("_nvftemp"), 0, Qt::CaseInsensitive);
    const bool temporary = marker >= 0;
    if (temporary)
        title = title.left(marker);
    const QString target = FreeName(folder, title + QLatin1Char('.') + extension);
    if (!QFile::copy(mRenderedFile, target))
        return;
    const QString sourceFolder = QDir::cleanPath(source.absolutePath());
    const bool jobFile =
        FolderItemExtensions::Extension(mRenderedFile).compare(QStringLiteral("nvt"), Qt::CaseInsensitive) ==
            0 &&
        sourceFolder == QDir::cleanPath(QDir::tempPath());
    // A job file in the system's temporary folder is the printing system's, not a stored path.
    if (jobFile)
        QFile::remove(mRenderedFile);
    else if (temporary)
        FXFileConfinement::RemoveFile(mRenderedFile);
    mRenderedFile = target;
}
