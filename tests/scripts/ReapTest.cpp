#include "support/ChildProcess.h"
#include "support/EventWait.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

bool Alive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

// scripts/run's reaper: what the command left running when it ended ends too, detached or
// deaf to SIGTERM; the command's exit status is passed on, and other processes stay.
TEST(Reap, WhatTheCommandLeftBehindEndsWithItAndNothingElse) {
    const struct {
        const char* name;
        // Prints its PID and stays running; read back before the command ends, so it runs by then.
        const char* leftover;
    } cases[] = {
        {"a detached process", "setsid sh -c 'echo $$; exec sleep 600 >/dev/null' &"},
        {"one that ignores SIGTERM", "(trap '' TERM; exec sh -c 'echo $$; exec sleep 600 >/dev/null') &"},
    };
    ChildProcess bystander(QStringLiteral("sleep"), {QStringLiteral("600")});
    for (const auto& c : cases) {
        ChildProcess reaper(QStringLiteral("python3"),
                            {QStringLiteral(NV_TEST_SOURCE_DIR "/scripts/reap.py"), QStringLiteral("sh"),
                             QStringLiteral("-c"),
                             QStringLiteral("pid=$( %1 ); echo $pid; exit 7").arg(QLatin1String(c.leftover))},
                            ChildProcess::Output::Capture);
        const std::optional<QByteArray> line = reaper.ReadLine(10000);
        ASSERT_TRUE(line) << c.name;
        const pid_t leftover = line->toInt();
        ASSERT_GT(leftover, 0) << c.name;
        EXPECT_EQ(reaper.WaitForExit(10000), 7) << c.name;
        EXPECT_FALSE(Alive(leftover)) << c.name;
    }
    EXPECT_TRUE(bystander.Running());
}

// Orphans that end while the command runs are reaped as they end: none waits as a zombie for
// the command's end.
TEST(Reap, OrphansAreReapedAsTheyEnd) {
    // The orphan ends at once; the command, which prints the reaper's number, runs on.
    ChildProcess reaper(QStringLiteral("python3"),
                        {QStringLiteral(NV_TEST_SOURCE_DIR "/scripts/reap.py"), QStringLiteral("sh"),
                         QStringLiteral("-c"), QStringLiteral("sh -c 'true &'; echo $PPID; exec sleep 600")},
                        ChildProcess::Output::Capture);
    const std::optional<QByteArray> line = reaper.ReadLine(10000);
    ASSERT_TRUE(line);
    const QString children = QStringLiteral("/proc/%1/task/%1/children").arg(line->toInt());
    // The command alone is left.
    EXPECT_TRUE(WaitFor(
        [&] {
            QFile file(children);
            return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().split(' ').size() == 1;
        },
        20000));
    reaper.Stop();
}
