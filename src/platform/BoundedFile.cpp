#include "BoundedFile.h"

#include "PlatformExceptions.h"

#include <QFile>

namespace platform {

QByteArray BoundedFile::ReadAll(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    const auto tooLarge = [&] {
        return FileTooLargeException(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(limit));
    };
    if (file.size() > limit)
        throw tooLarge();
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    if (bytes.size() > limit)
        throw tooLarge();
    return bytes;
}

} // namespace platform
