#pragma once

#include <QString>

#include <optional>

// What tells a shared file's versions apart: its modification time to the millisecond and its
// size, so that two writes within one second still differ.
class FXFileStamp {
public:
    // None when the file does not exist.
    static std::optional<FXFileStamp> Of(const QString& file);

    friend bool operator==(const FXFileStamp&, const FXFileStamp&) = default;

    qint64 modifiedMs = 0;
    qint64 size = 0;
};
