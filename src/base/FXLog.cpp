#include "FXLog.h"

#include "FolderItemExtensions.h"
#include "platform/DebugLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void FXLog::SetFolder(const QString& folder) {
    std::lock_guard guard(mLock);
    mFilePath = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Log.txt"));
}

QString FXLog::FilePath() const {
    std::lock_guard guard(mLock);
    return mFilePath;
}

QString FXLog::FormatLine(const QString& message, const QString& detail) {
    // A lone carriage return asks for undated empty lines that set runs apart.
    QString line = message == QStringLiteral("\r")
                       ? QStringLiteral("\n")
                       : QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                             QLatin1Char(' ') + message;
    if (!detail.isEmpty())
        line += QLatin1Char(' ') + detail;
    return line;
}

void FXLog::Write(const QString& message, const QString& detail) noexcept {
    try {
        std::lock_guard guard(mLock);
        const QString line = FormatLine(message, detail);
        platform::DebugLog::Write(line);
        if (mFilePath.isEmpty())
            return;
        QFile file(mFilePath);
        const QByteArray bytes = line.toUtf8() + '\n';
        // A new log is the user's alone: it names the faxes' senders, numbers and subjects.
        bool written = file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const qint64 before = written ? file.size() : 0;
        // A write cut short (a file size limit, a full disk) is tried again for the rest, which
        // fails with the system's reason; the part written goes, so that every line is whole.
        for (qint64 done = 0; written && done < bytes.size();) {
            const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
            written = count > 0;
            done += count;
        }
        const QString failure = file.errorString();
        if (!written && file.isOpen() && file.size() > before)
            file.resize(before);
        if (!written && !mFileFailing)
            platform::DebugLog::Write(
                QStringLiteral("The log file %1 cannot be written: %2").arg(mFilePath, failure));
        mFileFailing = !written;
    } catch (...) {
        // The log is the last resort of error reporting; it has nowhere to pass a failure on.
    }
}

void FXLog::Trim() noexcept {
    try {
        std::lock_guard guard(mLock);
        if (mFilePath.isEmpty() || QFileInfo(mFilePath).size() <= kTrimAboveBytes)
            return;
        QFile file(mFilePath);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - kKeptBytes))
            return;
        QByteArray kept = file.readAll();
        file.close();
        // From the first whole line on.
        kept.remove(0, kept.indexOf('\n') + 1);
        // A new file takes the log's place in one step: a kill meanwhile leaves the whole log.
        FolderItemExtensions::ReplaceWithNewTextFile(mFilePath, kept, QStringLiteral("Log"));
    } catch (...) {
        // A log that stays long is no failure; a save that failed has logged why.
    }
}
