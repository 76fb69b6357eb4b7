#include "FolderItemExtensions.h"

#include "AppServices.h"
#include "Utils.h"
#include "platform/FileReplacement.h"
#include "platform/PlatformExceptions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

std::function<void()>& FlushObserver() {
    static std::function<void()> observer;
    return observer;
}

void Flushed() {
    if (const std::function<void()>& observer = FlushObserver())
        observer();
}

bool WriteAll(int fd, const QByteArray& content) {
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

void FolderItemExtensions::ChangePermissions(const QString& item, bool ownerRead, bool ownerWrite) {
    struct stat info {};
    const QByteArray path = Native(item);
    if (::stat(path.constData(), &info) != 0)
        throw IOException(QStringLiteral("Cannot read the permissions of %1: %2").arg(item, strerror(errno)),
                          errno);
    mode_t mode = info.st_mode & 07777;
    mode = ownerRead ? (mode | S_IRUSR) : (mode & ~S_IRUSR);
    mode = ownerWrite ? (mode | S_IWUSR) : (mode & ~S_IWUSR);
    // A file that may not be changed (an immutable folder) but has the rights already is fine.
    if (mode != (info.st_mode & 07777) && ::chmod(path.constData(), mode) != 0)
        throw IOException(
            QStringLiteral("Cannot change the permissions of %1: %2").arg(item, strerror(errno)), errno);
}

void FolderItemExtensions::CreatePrivateFolder(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir())
        return;
    const QString parent = QFileInfo(path).path();
    if (parent != path)
        CreatePrivateFolder(parent);
    if (::mkdir(Native(path).constData(), 0700) != 0 && errno != EEXIST)
        throw IOException(QStringLiteral("Cannot create the folder %1: %2").arg(path, strerror(errno)),
                          errno);
    if (!QFileInfo(path).isDir())
        throw IOException(QStringLiteral("Cannot create the folder %1: a file has its name").arg(path));
}

void FolderItemExtensions::DeleteRecursively(const QString& item) {
    struct stat info {};
    const QByteArray path = Native(item);
    if (::lstat(path.constData(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        const QStringList entries =
            QDir(item).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            DeleteRecursively(QDir(item).filePath(entry));
        ::rmdir(path.constData());
    } else {
        ::unlink(path.constData());
    }
}

QString FolderItemExtensions::Extension(const QString& item) {
    const QString name = QFileInfo(item).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString FolderItemExtensions::Title(const QString& item) {
    return Utils::FileTitle(QFileInfo(item).fileName());
}

QString FolderItemExtensions::SuggestedName(const QString& name) {
    QString cleaned;
    for (const QChar c : name) {
        if (c != QLatin1Char('/') && c.category() != QChar::Other_Control)
            cleaned.append(c);
    }
    qsizetype dots = 0;
    while (dots < cleaned.size() && cleaned[dots] == QLatin1Char('.'))
        ++dots;
    cleaned.remove(0, dots);
    return cleaned.isEmpty() ? AppServices::LocalizedString(QStringLiteral("Untitled")) : cleaned;
}

namespace {
bool IsFileWithExtension(const QString& item, QLatin1String extension) {
    return !QFileInfo(item).isDir() &&
           FolderItemExtensions::Extension(item).compare(extension, Qt::CaseInsensitive) == 0;
}
} // namespace

bool FolderItemExtensions::IsNVB(const QString& item) {
    return IsFileWithExtension(item, QLatin1String("nvb"));
}

bool FolderItemExtensions::IsNVT(const QString& item) {
    return IsFileWithExtension(item, QLatin1String("nvt"));
}

bool FolderItemExtensions::IsNVX(const QString& item) {
    return IsFileWithExtension(item, QLatin1String("nvx"));
}

bool FolderItemExtensions::IsNVC(const QString& item) {
    return IsFileWithExtension(item, QLatin1String("nvc"));
}

namespace {

// A new file "temp<n>" of folder with the content, flushed to disk, for the file named target
// (none for a file of its own). It is made owner-only, and given the kept mode, if any, before any
// content goes in, so that the content is never open to more than that mode allows. On failure
// the error number goes to error.
QString NewFile(const QString& folder, const QByteArray& content, const QString& label, const QString& target,
                std::optional<mode_t> mode, int& error) {
    error = 0;
    if (folder.isEmpty()) {
        error = ENOENT;
        return {};
    }
    const QDir dir(folder);
    int fd = -1;
    QString path;
    // O_EXCL makes the name check and the creation one step: an existing file is never reused.
    do {
        const int number = static_cast<int>(QRandomGenerator::global()->bounded(100001));
        path = dir.filePath(QStringLiteral("temp") + QString::number(number));
        fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EEXIST);
    // A whole-file save names the file it was saving too, not only its new file.
    const QString saving = target.isEmpty() ? QString() : QStringLiteral(" (saving %1)").arg(target);
    const auto fail = [&](const QString& what) {
        AppServices::Log(QStringLiteral("Error %1 when %2 file, %3").arg(error).arg(what, path) + saving);
        return QString();
    };
    if (fd < 0) {
        error = errno;
        return fail(QStringLiteral("creating %1 text").arg(label));
    }
    if ((mode && ::fchmod(fd, *mode) != 0) || !WriteAll(fd, content) || ::fsync(fd) != 0) {
        error = errno;
        ::close(fd);
        ::unlink(Native(path).constData());
        return fail(QStringLiteral("writing %1").arg(label));
    }
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(Native(path).constData());
        return fail(QStringLiteral("writing %1").arg(label));
    }
    Flushed();
    return path;
}

// The file a save replaces: a link stays a link, and what it points to gets the new content.
QString SaveTarget(const QString& file) {
    const QFileInfo info(file);
    if (!info.isSymLink())
        return file;
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.symLinkTarget() : resolved;
}

} // namespace

QString FolderItemExtensions::SaveToNewTextFile(const QString& folder, const QByteArray& content,
                                                const QString& label) {
    int error = 0;
    return NewFile(folder, content, label, QString(), std::nullopt, error);
}

void FolderItemExtensions::ReplaceWithNewTextFile(const QString& file, const QByteArray& content,
                                                  const QString& label, bool throughLink) {
    const QString target = throughLink ? SaveTarget(file) : file;
    const QString folder = QFileInfo(target).absolutePath();
    int error = 0;
    const QString saved =
        NewFile(folder, content, label, target,
                throughLink ? platform::FileReplacement::KeptMode(target) : std::nullopt, error);
    // The reason goes with the message: the user may mend it (a full disk, a folder's rights).
    const auto failed = [&] {
        return IOException(QStringLiteral("The %1 file %2 could not be saved: %3")
                               .arg(label, file, QString::fromLocal8Bit(strerror(error))),
                           error);
    };
    if (saved.isEmpty())
        throw failed();
    if (::rename(Native(saved).constData(), Native(target).constData()) != 0) {
        error = errno;
        ::unlink(Native(saved).constData());
        AppServices::Log(QStringLiteral("Error %1 when replacing %2 file, %3").arg(error).arg(label, target));
        throw failed();
    }
    SyncFolder(folder);
}

void FolderItemExtensions::SyncFile(const QString& file) {
    // Non-blocking: a named pipe in the file's place must not stop the caller.
    const int fd = ::open(Native(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw IOException(QStringLiteral("Cannot open %1: %2").arg(file, strerror(errno)), errno);
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fsync(fd) != 0)
        error = errno;
    const bool regular = S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular)
        throw IOException(QStringLiteral("No file at ") + file);
    if (error != 0)
        throw IOException(QStringLiteral("Cannot flush %1: %2").arg(file, strerror(error)), error);
    Flushed();
}

void FolderItemExtensions::SyncFolder(const QString& folder) {
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    Flushed();
}

void FolderItemExtensions::SetFlushObserver(std::function<void()> observer) {
    FlushObserver() = std::move(observer);
}

void FolderItemExtensions::RemoveInterruptedSaves(const QString& folder) {
    static const QRegularExpression name(QStringLiteral("^temp\\d{1,6}$"));
    // Another live program (the notifier writes its bounds into the shared preferences file)
    // may be writing a file of that name right now: only files it has left alone for a while go.
    constexpr qint64 kLiveSaveSeconds = 5 * 60;
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            RemoveInterruptedSaves(entry.filePath());
        } else if (entry.isFile() && name.match(entry.fileName()).hasMatch() &&
                   qAbs(entry.lastModified().secsTo(now)) >= kLiveSaveSeconds) {
            if (::unlink(Native(entry.filePath()).constData()) == 0)
                AppServices::Log(QStringLiteral("Removed the file an interrupted save left: ") +
                                 entry.filePath());
        }
    }
}
