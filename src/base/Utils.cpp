/*
 * Cuts file titles and converts between file system paths and the stored "/" form;
 * ParseJavaFilepath takes back what FormatJavaFilepath gives, as long as the items still exist.
 */
#include "Utils.h"

#include <QDir>
#include <QFileInfo>

QString Utils::FileTitle(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString Utils::FixPath(const QString& item) {
    return !item.isEmpty() && QFileInfo::exists(item) ? item : QString();
}

QString Utils::FormatJavaFilepath(const QString& item) {
    const QFileInfo info(item);
    QString path = QDir::cleanPath(info.absoluteFilePath());
    // Only a folder that exists now gets the final "/"; a missing one is written like a file.
    if (info.isDir() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString Utils::ParseJavaFilepath(const QString& path) {
    if (path.isEmpty())
        return {};
    QString reached = QStringLiteral("/");
    // Empty steps come from the leading and a folder's trailing "/". A step never leaves the
    // folder reached so far.
    for (const QString& element : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (element == QStringLiteral(".") || element == QStringLiteral(".."))
            return {};
        reached = QDir(reached).filePath(element);
        // exists() follows links, so a link whose target is gone passes only through isSymLink().
        if (!QFileInfo(reached).exists() && !QFileInfo(reached).isSymLink())
            return {};
    }
    return reached;
}
