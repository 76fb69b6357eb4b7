/*
 * Keeps one process-wide list of root folders in canonical form and decides by text prefix whether
 * a path, once resolved, lies under one of them. RemoveFile deletes only after that test. The
 * mutex guards the list alone; the file system is queried outside it.
 */
#include "FXFileConfinement.h"

#include "base/AppServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

std::mutex& RootsMutex() {
    static std::mutex mutex;
    return mutex;
}

QStringList& Roots() {
    static QStringList roots;
    return roots;
}

} // namespace

QString FXFileConfinement::Resolved(const QString& path) {
    if (path.isEmpty())
        return {};
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // A file that is gone is judged by its folder.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    // A link is judged by the folder it lies in, not by its target, and a missing file has no
    // canonical path of its own; both take the resolved folder plus their name.
    const QString name = info.fileName();
    // Joined as text: QDir::filePath answers a name starting with ":" alone, as a resource path.
    if (info.isSymLink() || !info.exists())
        return QDir::cleanPath(folder + QLatin1Char('/') + name);
    return info.canonicalFilePath();
}

void FXFileConfinement::AddRoot(const QString& folder) {
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so a root has to exist when it
    // is added.
    if (resolved.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(RootsMutex());
    if (!Roots().contains(resolved))
        Roots().append(resolved);
}

void FXFileConfinement::RemoveRoot(const QString& folder) {
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    std::lock_guard<std::mutex> lock(RootsMutex());
    Roots().removeAll(resolved);
}

bool FXFileConfinement::IsInside(const QString& path, const QString& folder) {
    const QString resolvedPath = Resolved(path);
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    if (resolvedPath.isEmpty() || resolvedFolder.isEmpty())
        return false;
    // The added slash keeps /data/fax from matching /data/faxes/a.tif; the folder itself does not
    // count as inside.
    return resolvedPath.startsWith(resolvedFolder + QLatin1Char('/'));
}

bool FXFileConfinement::Contains(const QString& path) {
    QStringList roots;
    {
        std::lock_guard<std::mutex> lock(RootsMutex());
        roots = Roots();
    }
    for (const QString& root : roots) {
        if (IsInside(path, root))
            return true;
    }
    return false;
}

bool FXFileConfinement::RemoveFile(const QString& path) {
    // exists() follows links, so a dangling link reads as missing; the second test keeps it from
    // being reported as gone.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return true;
    if (!Contains(path)) {
        AppServices::Log(QStringLiteral("Not deleting a file outside the client's folders: ") + path);
        return false;
    }
    return QFile::remove(path);
}
