#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A file of the user's that could not be read completely is kept beside itself under a new
// name before anything writes a fresh one, so the user's data is never overwritten.
class UnreadableFile {
public:
    // The whole content, or none when the file cannot be opened or read to its end.
    static std::optional<QByteArray> ReadComplete(const QString& file);
    // Renames the file to its name, ".unreadable-" and the time, logs where it went and
    // answers the new path. Raises IOException when it cannot be moved.
    static QString MoveAside(const QString& file, const QString& label);
    // As MoveAside, but the file also stays at its name until a new one replaces it there: a
    // second link under the new name, which a folder cannot have. Links are not followed.
    static QString KeepAside(const QString& file, const QString& label);
};
