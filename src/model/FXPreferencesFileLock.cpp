#include "FXPreferencesFileLock.h"

#include "platform/PlatformExceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A write takes milliseconds; a holder that is gone leaves a stale lock that is taken over.
constexpr int kWaitMs = 5000;
constexpr int kRetryMs = 200;
// A holder writes its name into the lock file the moment it has made it: a file that still
// names nobody after this long was left by a holder that was killed in between.
constexpr qint64 kNamingMs = 1000;

// QLockFile tells only that it could not make its file; making one like it beside it tells why
// (a folder that is read-only, a full disk, a file size limit).
QString CreationFailure(const QString& lockFile) {
    const QByteArray probe =
        QFile::encodeName(lockFile + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(strerror(errno));
    // About what a lock file holds: its holder's number, program and machine.
    const QByteArray content(256, 'x');
    int error = 0;
    for (qsizetype done = 0; done < content.size() && error == 0;) {
        const ssize_t count = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (count > 0)
            done += count;
        else if (count == 0 || errno != EINTR)
            error = count == 0 ? EIO : errno;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return error != 0 ? QString::fromLocal8Bit(strerror(error))
                      : QStringLiteral("the lock file cannot be made");
}
} // namespace

FXPreferencesFileLock::FXPreferencesFileLock(const QString& preferencesFile)
    : mLock(preferencesFile + QStringLiteral(".lock")) {
    // Qt takes over a lock whose named process has ended, and any lock older than its stale
    // time (a holder on another machine); one that names nobody is taken over here.
    const QDeadlineTimer deadline(kWaitMs);
    while (!mLock.tryLock(kRetryMs)) {
        if (mLock.error() != QLockFile::LockFailedError)
            throw IOException(QStringLiteral("The preferences file %1 cannot be locked: %2")
                                  .arg(preferencesFile, CreationFailure(mLock.fileName())));
        if (NamesNoHolder() && mLock.removeStaleLockFile())
            continue;
        if (deadline.hasExpired())
            throw IOException(
                QStringLiteral("The preferences file %1 is locked by another program").arg(preferencesFile));
    }
}

bool FXPreferencesFileLock::NamesNoHolder() const {
    qint64 pid = 0;
    if (mLock.getLockInfo(&pid, nullptr, nullptr))
        return false;
    const QFileInfo file(mLock.fileName());
    // Removing it still fails while a live holder has the file open and locked.
    return file.exists() && qAbs(file.lastModified().msecsTo(QDateTime::currentDateTime())) >= kNamingMs;
}
