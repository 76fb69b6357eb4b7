// Reading a queue list of 100,000 rows into queue items, and applying an update of 1,000
// changed rows to the loaded queue, each against Python's csv reading the same list in the
// same run of scripts/bench; emptying the loaded queue against a goal.

#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "rpc/FXQueueListParser.h"
#include "rpc/FXQueueRowWriter.h"

#include "ThreadCpu.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

namespace {

QByteArray Contents(const char* variable) {
    QFile file(QString::fromLocal8Bit(qgetenv(variable)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray& FullList() {
    static const QByteArray bytes = Contents("NV_BENCH_QUEUE_LIST");
    return bytes;
}

const QByteArray& UpdateList() {
    static const QByteArray bytes = Contents("NV_BENCH_QUEUE_UPDATE");
    return bytes;
}

bool HaveLists(benchmark::State& state) {
    if (FullList().isEmpty() || UpdateList().isEmpty()) {
        state.SkipWithError("Set NV_BENCH_QUEUE_LIST and NV_BENCH_QUEUE_UPDATE (scripts/bench does)");
        return false;
    }
    return true;
}

// The whole road of a full load's list into an empty queue: its UTF-8 bytes to rows, each row
// to its queue item, the items into the queue.
std::shared_ptr<FXIncomingQueue> Load(const QByteArray& list) {
    auto queue = std::make_shared<FXIncomingQueue>();
    QList<std::shared_ptr<FXFax>> made;
    FXQueueListParser::ReadIncomingItems(
        list, FXQueueListParser::IncomingHeaders(list), &FXQueueRowWriter::MakeIncoming,
        [&](std::shared_ptr<FXIncomingFax>&& fax) { made.append(std::move(fax)); });
    FXQueueRowWriter().ApplyIncoming(*queue, std::move(made));
    return queue;
}

double Resident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
}

// Runs first, on a fresh heap: what a loaded queue keeps per item once the list is gone.
void MemoryPerItem(benchmark::State& state) {
    if (!HaveLists(state))
        return;
    double perItem = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = Resident();
        auto queue = Load(FullList());
        malloc_trim(0);
        perItem = (Resident() - before) / queue->Count();
        benchmark::DoNotOptimize(queue);
    }
    state.counters["measure_bytes"] = perItem;
    state.counters["goal_bytes"] = 1024;
}

void Parse(benchmark::State& state) {
    if (!HaveLists(state))
        return;
    for (auto _ : state) {
        auto queue = Load(FullList());
        benchmark::DoNotOptimize(queue);
        state.PauseTiming();
        queue.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FullList().size());
    state.counters["goal_ratio"] = 20;
}

// The update of a loaded queue, as the account's queue updates apply it: rows that list their
// item as it stands, as every row does after the first round, are compared with it and not
// decoded. Python's csv reads the same rows in the same run. It takes milliseconds, which a
// busy machine's wall clock moves by several times: both sides give their best round in CPU
// time (this one reads on its own thread alone), so that the ratio follows the code.
void Update(benchmark::State& state) {
    if (!HaveLists(state))
        return;
    auto queue = Load(FullList());
    const QByteArray& list = UpdateList();
    double best = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        FXQueueRowWriter writer;
        FXQueueListParser::ReadIncomingRows(
            list, FXQueueListParser::IncomingHeaders(list),
            [&](FXIncomingRow&& row) { writer.UpdateIncoming(*queue, std::move(row)); },
            [&](const FXIncomingCells& cells) {
                return FXQueueRowWriter::UpdateChangesNothing(*queue, cells);
            });
        best = std::min(best, ThreadCpuSeconds() - start);
    }
    state.counters["ours_s"] = best;
    state.counters["goal_ratio"] = 10;
}

// Emptying a loaded queue, as a logout, a "not logged in" reply and every notifier poll do:
// each fax leaves the queue and its ID index on its own, and lets other threads in (about 1 us a
// fax in all). The goal holds it far below the 13 s that walking the queue per fax took.
void Empty(benchmark::State& state) {
    if (!HaveLists(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto queue = Load(FullList());
        state.ResumeTiming();
        queue->DeleteAllFaxes();
        benchmark::DoNotOptimize(queue);
    }
    state.counters["goal_s"] = 1.0;
}

} // namespace

BENCHMARK(MemoryPerItem)->Name("queue-item-memory")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse)->Name("queue-parse")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Update)->Name("queue-update")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Empty)->Name("queue-empty")->Unit(benchmark::kMillisecond)->MinTime(1.0);
