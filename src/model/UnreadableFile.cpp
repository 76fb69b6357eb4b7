#include "UnreadableFile.h"

#include "base/AppServices.h"
#include "platform/PlatformExceptions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

std::optional<QByteArray> UnreadableFile::ReadComplete(const QString& file) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

namespace {

QString AsideName(const QString& file) {
    const QString stem = file + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    return target;
}

void LogKept(const QString& label, const QString& target) {
    AppServices::Log(
        QStringLiteral("The %1 file could not be read completely and was kept as %2").arg(label, target));
}

} // namespace

QString UnreadableFile::MoveAside(const QString& file, const QString& label) {
    const QString target = AsideName(file);
    if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) != 0)
        throw IOException(QStringLiteral("The unreadable %1 file %2 cannot be moved aside").arg(label, file),
                          errno);
    LogKept(label, target);
    return target;
}

QString UnreadableFile::KeepAside(const QString& file, const QString& label) {
    const QString target = AsideName(file);
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) != 0)
        throw IOException(QStringLiteral("The unreadable %1 file %2 cannot be kept aside").arg(label, file),
                          errno);
    LogKept(label, target);
    return target;
}
