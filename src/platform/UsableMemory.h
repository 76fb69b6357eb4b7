#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

// The memory a process may use: the machine's physical memory, or less where a control group
// that holds the process limits it (a container, a login session).
class UsableMemory {
public:
    // cgroupRoot: where the control group hierarchies are mounted; membership: the process's
    // lines of /proc/self/cgroup.
    UsableMemory(QString cgroupRoot, QByteArray membership);

    // Of this process: /sys/fs/cgroup and /proc/self/cgroup.
    static qint64 OfThisProcess();
    static qint64 Physical();

    // The least of physical and the limits on the process's control group path, from its group
    // up to its hierarchy's root: "memory.max" of the unified hierarchy (at the root, or at
    // "unified" beside the older ones) and "memory.limit_in_bytes" of the older memory one. A
    // limit that cannot be read is none.
    qint64 Bytes(qint64 physical) const;

private:
    QString mRoot;
    QByteArray mMembership;
};

} // namespace platform
