#pragma once

#include <QString>

#include <mutex>

// The diagnostic log "Log.txt": one line per entry, appended and closed each time so that the
// file is whole whenever it is read or mailed. Every line also goes to the debug log. Writing
// never raises: when the file cannot be written the line still reaches the debug log.
class FXLog {
public:
    // The folder that holds "Log.txt"; until it is set, entries reach only the debug log.
    void SetFolder(const QString& folder);
    QString FilePath() const;

    void Write(const QString& message, const QString& detail = {}) noexcept;

    static QString FormatLine(const QString& message, const QString& detail);

    // At start-up: a log grown past a megabyte keeps only its newest whole lines, half of that,
    // so that it stays small enough to mail with a support request. Never raises.
    void Trim() noexcept;

private:
    static constexpr qint64 kTrimAboveBytes = 1024 * 1024;
    static constexpr qint64 kKeptBytes = kTrimAboveBytes / 2;

    mutable std::recursive_mutex mLock;
    QString mFilePath;
    bool mFileFailing = false;
};
