#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Reads a file whole, up to a bound on its size: a larger file is refused before it is read,
// so that a reader on the UI thread never takes a file of any size.
class BoundedFile {
public:
    // The content of path; FileTooLargeException for a file of more than limit bytes (also one
    // that grows past it while it is read), IOException for one that cannot be opened or read.
    static QByteArray ReadAll(const QString& path, qint64 limit);
};

} // namespace platform
