#include "support/ChildProcess.h"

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
        const std::optional<QByteArray> line = reaper.ReadLine(30000);
        ASSERT_TRUE(line) << c.name;
        const pid_t leftover = line->toInt();
        ASSERT_GT(leftover, 0) << c.name;
        EXPECT_EQ(reaper.WaitForExit(30000), 7) << c.name;
        EXPECT_FALSE(Alive(leftover)) << c.name;
    }
    EXPECT_TRUE(bystander.Running());
}
