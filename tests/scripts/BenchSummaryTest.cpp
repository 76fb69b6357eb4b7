#include "support/ChildProcess.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace {

// scripts/bench's summary over the folder its peers and programs wrote into.
class BenchSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(mWork).removeRecursively();
        QDir().mkpath(mWork);
    }

    void Write(const QString& name, const QByteArray& content) {
        QFile file(QDir(mWork).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A program of the folder that scripts/bench runs, as a shell script: "$out" is where its
    // results go.
    void WriteProgram(const QString& name, const QByteArray& script) {
        const QString path = QDir(mWork).filePath(QStringLiteral("programs/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nout=${1#--benchmark_out=}\n" + script + "\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }

    // The summary's lines, blank ones left out, and its exit status.
    std::pair<QStringList, int> Summary() {
        ChildProcess summary(QStringLiteral("python3"),
                             {QStringLiteral(NV_TEST_SOURCE_DIR "/scripts/bench_summary.py"), mWork},
                             ChildProcess::Output::Capture);
        QStringList lines;
        while (const std::optional<QByteArray> line = summary.ReadLine(30000)) {
            if (!line->isEmpty())
                lines << QString::fromUtf8(*line);
        }
        return {lines, summary.WaitForExit(30000).value_or(-1)};
    }

    QString mWork = QDir(TemporaryHome::Path()).filePath(QStringLiteral("bench-work"));
};

} // namespace

// Every measure of the programs that ran is told, also after a program that died and left its
// results unfinished, which is named; the run then fails.
TEST_F(BenchSummaryTest, TellsTheMeasuresOfEveryProgramThatRanAndNamesEachThatFailed) {
    Write(QStringLiteral("peers-queue.json"), R"({"queue-update": 0.004, "queue-parse": 2.0})");
    Write(QStringLiteral("results-bench_a.json"), R"({"benchmarks": [
        {"name": "queue-update", "real_time": 1.5, "time_unit": "ms", "ours_s": 0.0004, "goal_ratio": 10},
        {"name": "queue-parse", "real_time": 100, "time_unit": "ms", "goal_ratio": 20},
        {"name": "listbox-first-paint/iterations:9", "real_time": 3000, "time_unit": "ms",
         "ours_s": 0.015, "peer_QStyledItemDelegate_s": 0.03, "goal_ratio": 1},
        {"name": "queue-item-memory", "real_time": 1, "time_unit": "ms", "measure_bytes": 800, "goal_bytes": 1024},
        {"name": "ui-stall-worst", "real_time": 9000, "time_unit": "ms", "measure_ms": 64, "median_ms": 37,
         "goal_ms": 50},
        {"name": "queue-empty", "real_time": 200, "time_unit": "ms", "goal_s": 1},
        {"name": "told-nowhere", "real_time": 1, "time_unit": "ms"}]})");
    Write(QStringLiteral("results-bench_b.json"), R"({"benchmarks": [{"name": "half-writ)");
    Write(QStringLiteral("failed-programs"), "bench_b 139\n");

    const auto [lines, status] = Summary();
    EXPECT_EQ(lines, (QStringList{
                         "queue-update: ours 0.0004 s, python 0.004 s, ratio 10 (goal 10)",
                         "queue-parse: ours 0.1 s, python 2 s, ratio 20 (goal 20)",
                         "listbox-first-paint: ours 0.015 s, QStyledItemDelegate 0.03 s, ratio 2 (goal 1)",
                         "queue-item-memory: 800.0 bytes (goal 1024.0 bytes)",
                         "ui-stall-worst: 64.0 ms (goal 50.0 ms), median 37.0 ms",
                         "queue-empty: 0.2 s (goal 1 s)",
                         "bench_b: the program failed (exit status 139)",
                     }));
    EXPECT_EQ(status, 1);
}

// A measure that failed fails the run as a program that failed does.
TEST_F(BenchSummaryTest, FailsOnAFailedMeasureAndOnlyThen) {
    const struct {
        const char* name;
        QByteArray run;
        const char* line;
        int status;
    } cases[] = {
        {"a measure", R"({"name": "queue-empty", "real_time": 200, "time_unit": "ms", "goal_s": 1})",
         "queue-empty: 0.2 s (goal 1 s)", 0},
        {"a failed measure",
         R"({"name": "ui-stall-worst/iterations:5", "real_time": 0, "time_unit": "ms", "error_occurred": true,
             "error_message": "the work did not end whole in time"})",
         "ui-stall-worst: failed (the work did not end whole in time)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QStringLiteral("results-bench_a.json"), R"({"benchmarks": [)" + c.run + "]}");
        const auto [lines, status] = Summary();
        EXPECT_EQ(lines, QStringList{QString::fromUtf8(c.line)});
        EXPECT_EQ(status, c.status);
    }
}

// A program that runs past its bound is ended, with what it started, deaf to SIGTERM or
// detached, and named as timed out; the programs after it still run, and the run fails.
TEST_F(BenchSummaryTest, AProgramPastItsBoundIsEndedWithAllItStartedAndTheOthersStillRun) {
    const QByteArray measure = R"(echo '{"benchmarks": [{"name": "NAME", "real_time": 200, "time_unit": "ms",
        "goal_s": 1}]}' > "$out")";
    WriteProgram(QStringLiteral("bench_a"), QByteArray(measure).replace("NAME", "first"));
    // Deaf to SIGTERM, so that it starts its children however late it runs, and is killed.
    WriteProgram(QStringLiteral("bench_b"), R"(trap '' TERM
setsid sleep 600 & echo $! >> "$out.left"
sleep 600 & echo $! >> "$out.left"
exec sleep 600)");
    WriteProgram(QStringLiteral("bench_c"), "kill -SEGV $$");
    WriteProgram(QStringLiteral("bench_d"), QByteArray(measure).replace("NAME", "last"));

    ChildProcess run(QStringLiteral("python3"),
                     {QStringLiteral(NV_TEST_SOURCE_DIR "/scripts/bench_run.py"),
                      QDir(mWork).filePath(QStringLiteral("programs")), mWork, QStringLiteral("--bound"),
                      QStringLiteral("60"), QStringLiteral("--bound"), QStringLiteral("bench_b=1")});
    ASSERT_EQ(run.WaitForExit(25000), 0);
    const auto [lines, status] = Summary();
    EXPECT_EQ(lines, (QStringList{
                         "first: 0.2 s (goal 1 s)",
                         "last: 0.2 s (goal 1 s)",
                         "bench_b: the program timed out (ended after its bound of 1 s)",
                         "bench_c: the program failed (exit status 139)",
                     }));
    EXPECT_EQ(status, 1);

    QFile left(QDir(mWork).filePath(QStringLiteral("results-bench_b.json.left")));
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    const QList<QByteArray> pids = left.readAll().trimmed().split('\n');
    ASSERT_EQ(pids.size(), 2);
    for (const QByteArray& pid : pids) {
        ASSERT_GT(pid.toInt(), 0);
        const bool running = ::kill(pid.toInt(), 0) == 0 || errno == EPERM;
        EXPECT_FALSE(running) << pid.constData();
        if (running)
            ::kill(pid.toInt(), SIGKILL);
    }
}
