/*
 * Checks how much memory a process may use: the machine's own, or less where a control group on
 * its path has a lower limit. Most cases build a fake control group tree in a temporary folder and
 * pass in the membership text and the physical size, so the result does not depend on the machine.
 * The last test compares the real values with /proc/meminfo.
 */
#include "platform/UsableMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::UsableMemory;

constexpr qint64 kMB = qint64(1) << 20;
constexpr qint64 kGB = qint64(1) << 30;

struct LimitFile {
    const char* path; // under the fake cgroup root
    QByteArray content;
};

// An ASSERT returns only from this function, which is why it has to be void; the calling test goes
// on and fails at its end.
void Write(const QString& file, const QByteArray& content) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(content), content.size());
}

} // namespace

// A process in a container or a login session with a memory limit may use no more than the
// lowest limit on its group's path, however much the machine has.
TEST(UsableMemory, IsTheLeastOfPhysicalMemoryAndTheLimitsUpTheProcesssControlGroups) {
    const qint64 physical = 16 * kGB;
    // Each line reads number:controllers:path. The unified hierarchy has an empty middle part, and
    // its path is followed from the session up to the root.
    const QByteArray session = "0::/user.slice/user-1000.slice/session-2.scope\n";
    // The memory controller has a line of its own here, so its path /box/run counts and not the
    // /box of the others.
    const QByteArray hybrid = "4:memory:/box/run\n1:cpu,cpuacct:/box\n0::/box\n";
    // Files that are absent, say "max" or hold no number set no limit. For example, with
    // 8589934592 (8 GB) on the user's slice and 3221225472 (3 GB) on the session, 3 GB is left;
    // 68719476736 (64 GB) exceeds the 16 GB of the machine and changes nothing.
    const struct {
        const char* name;
        QByteArray membership;
        std::vector<LimitFile> files;
        qint64 usable;
    } cases[] = {
        {"unified, a session's user limited",
         session,
         {{"cgroup.controllers", "memory"},
          {"user.slice/memory.max", "max\n"},
          {"user.slice/user-1000.slice/memory.max", "2147483648\n"},
          {"user.slice/user-1000.slice/session-2.scope/memory.max", "max\n"}},
         2 * kGB},
        {"unified, the lower of a group and its parent",
         session,
         {{"cgroup.controllers", "memory"},
          {"user.slice/user-1000.slice/memory.max", "8589934592\n"},
          {"user.slice/user-1000.slice/session-2.scope/memory.max", "3221225472\n"}},
         3 * kGB},
        {"unified, a container's own namespace",
         "0::/\n",
         {{"cgroup.controllers", "memory"}, {"memory.max", "805306368\n"}},
         768 * kMB},
        {"older memory hierarchy beside the unified one",
         hybrid,
         {{"unified/cgroup.controllers", ""},
          {"memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"memory/box/memory.limit_in_bytes", "4294967296\n"},
          {"memory/box/run/memory.limit_in_bytes", "9223372036854771712\n"}},
         4 * kGB},
        {"older hierarchy mounted at the container's group",
         hybrid,
         {{"memory/memory.limit_in_bytes", "1073741824\n"}},
         kGB},
        {"a limit above the machine's memory",
         "0::/\n",
         {{"cgroup.controllers", "memory"}, {"memory.max", "68719476736\n"}},
         physical},
        {"no limit anywhere",
         session,
         {{"cgroup.controllers", "memory"}, {"user.slice/memory.max", "max\n"}},
         physical},
        {"no control groups", "", {}, physical},
        {"unreadable limits",
         hybrid,
         {{"memory/memory.limit_in_bytes", "lots\n"}, {"memory/box/memory.limit_in_bytes", ""}},
         physical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no limit file of one case is found by the next.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const LimitFile& file : c.files)
            Write(root.filePath(QLatin1String(file.path)), file.content);
        EXPECT_EQ(UsableMemory(root.path(), c.membership).Bytes(physical), c.usable);
    }
}

TEST(UsableMemory, ThisProcessMayUseNoMoreThanTheMachinesMemory) {
    QFile memory(QStringLiteral("/proc/meminfo"));
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    // The first line looks like "MemTotal:   16000000 kB". Simplifying makes the runs of blanks
    // single, so the number is the second part; it counts units of 1024 bytes.
    const QList<QByteArray> total = memory.readLine().simplified().split(' ');
    ASSERT_EQ(total.value(0), "MemTotal:");
    EXPECT_EQ(UsableMemory::Physical(), total.value(1).toLongLong() * 1024);
    EXPECT_GT(UsableMemory::OfThisProcess(), 0);
    // Not an equality, because the tests may themselves run under a memory limit.
    EXPECT_LE(UsableMemory::OfThisProcess(), UsableMemory::Physical());
}
