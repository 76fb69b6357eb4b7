/*
 * Asks Qt for the user's folders and derives the program's own from the executable's place: with
 * the executable in /opt/client/bin, the application folder is /opt/client and its resources are
 * in /opt/client/Resources.
 */
#include "SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
// mkpath also succeeds for a folder that exists already, so an empty result means no location or a
// failed creation.
QString Ensure(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty() || !QDir().mkpath(path))
        return {};
    return path;
}
} // namespace

QString SpecialFolders::PreferencesFolder() {
    return Ensure(QStandardPaths::GenericConfigLocation);
}

QString SpecialFolders::DocumentsFolder() {
    return Ensure(QStandardPaths::DocumentsLocation);
}

QString SpecialFolders::ApplicationFolder() {
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.absolutePath();
}

QString SpecialFolders::ResourcesFolder() {
    return QDir(ApplicationFolder()).filePath(QStringLiteral("Resources"));
}

} // namespace platform
