#pragma once

#include "FXFileStamp.h"

#include <QString>

#include <optional>

// The stamp of a shared file's last good read, and whether the file should be read again.
class FXFileReading {
public:
    explicit FXFileReading(QString file) : mFile(std::move(file)) {}

    // False for a missing file; true for one never read or whose stamp moved either way.
    bool Changed() const;
    // Takes the stamp before a read; Record keeps it once the read succeeded.
    std::optional<FXFileStamp> Begin() const { return FXFileStamp::Of(mFile); }
    void Record(const std::optional<FXFileStamp>& stamp) { mLastRead = stamp; }

    QString File() const { return mFile; }

private:
    QString mFile;
    std::optional<FXFileStamp> mLastRead;
};
