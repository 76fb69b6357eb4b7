#include "FXLog.h"

#include "platform/DebugLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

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
        const bool written = file.open(QIODevice::WriteOnly | QIODevice::Append,
                                       QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                             file.write(bytes) == bytes.size() && file.flush();
        if (!written && !mFileFailing)
            platform::DebugLog::Write(
                QStringLiteral("The log file %1 cannot be written: %2").arg(mFilePath, file.errorString()));
        mFileFailing = !written;
    } catch (...) {
        // The log is the last resort of error reporting; it has nowhere to pass a failure on.
    }
}
