#include "UsableMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

#include <unistd.h>

namespace platform {

namespace {

// A limit file's number; "max", or anything else, is no limit.
std::optional<qint64> LimitIn(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 bytes = in.read(64).trimmed().toLongLong(&ok);
    return ok && bytes >= 0 ? std::optional(bytes) : std::nullopt;
}

std::optional<qint64> Lower(std::optional<qint64> a, std::optional<qint64> b) {
    if (!a || !b)
        return a ? a : b;
    return std::min(*a, *b);
}

// The lowest limit in file of the folders from hierarchy/path up to hierarchy.
std::optional<qint64> LowestOnPath(const QString& hierarchy, const QString& path, const QString& file) {
    // A group's limit binds its members together with those of every group above it. Where the
    // hierarchy is mounted at the process's own group, as in a container without a namespace of
    // its own, the path's folders are missing and the root holds the limit.
    QStringList folders = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    std::optional<qint64> lowest;
    for (;;) {
        const QString folder = QDir(hierarchy).filePath(folders.join(QLatin1Char('/')));
        lowest = Lower(lowest, LimitIn(QDir(folder).filePath(file)));
        if (folders.isEmpty())
            return lowest;
        folders.removeLast();
    }
}

} // namespace

UsableMemory::UsableMemory(QString cgroupRoot, QByteArray membership)
    : mRoot(std::move(cgroupRoot)), mMembership(std::move(membership)) {}

qint64 UsableMemory::Physical() {
    return qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

qint64 UsableMemory::OfThisProcess() {
    QFile membership(QStringLiteral("/proc/self/cgroup"));
    const QByteArray lines = membership.open(QIODevice::ReadOnly) ? membership.readAll() : QByteArray();
    return UsableMemory(QStringLiteral("/sys/fs/cgroup"), lines).Bytes(Physical());
}

qint64 UsableMemory::Bytes(qint64 physical) const {
    std::optional<qint64> lowest = physical;
    const QDir root(mRoot);
    // Every level of the unified hierarchy has this file; the older ones have not.
    const QString unified = QFileInfo::exists(root.filePath(QStringLiteral("cgroup.controllers")))
                                ? mRoot
                                : root.filePath(QStringLiteral("unified"));
    // "hierarchy-ID:controllers:path"; the unified hierarchy's line is "0::path".
    for (const QByteArray& line : mMembership.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3)
            continue;
        const QString path = QString::fromUtf8(line.mid(fields[0].size() + fields[1].size() + 2));
        if (fields[0] == "0" && fields[1].isEmpty())
            lowest = Lower(lowest, LowestOnPath(unified, path, QStringLiteral("memory.max")));
        else if (fields[1].split(',').contains("memory"))
            lowest = Lower(lowest, LowestOnPath(root.filePath(QString::fromUtf8(fields[1])), path,
                                                QStringLiteral("memory.limit_in_bytes")));
    }
    return *lowest;
}

} // namespace platform
