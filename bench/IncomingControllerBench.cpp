// The incoming queue's own list controller over 100,000 faxes, offscreen, with the program's
// texts: the populate, a re-sort by date, the memory each row takes, and half of the queue
// leaving from a worker one notice at a time, as the faxes that a full read of the lists no
// longer names leave: the UI thread's CPU time for it against its time for the list's own fill
// with the same rows, and its longest turn meanwhile.
// Goals: populate under 0.2 s, re-sort under 0.05 s, 2 KB a row at most; the half leaves no
// slower than the list fills with it, the longest turn meanwhile 50 ms at most.

#include "model/fax/FXIncomingQueue.h"
#include "platform/WorkerThread.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXIncomingQueueController.h"

#include "IncomingFaxFolder.h"
#include "ListBench.h"
#include "ServicesMain.h"
#include "ThreadCpu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using Bound = BoundList<IncomingFaxFolder, FXIncomingQueueController>;

void Populate(benchmark::State& state) {
    MeasurePopulate<IncomingFaxFolder, FXIncomingQueueController>(state, 0.2);
}

void ResortByDate(benchmark::State& state) {
    MeasureResort<IncomingFaxFolder, FXIncomingQueueController>(state, FXIncomingQueueController::Date);
}

// Runs the UI thread's loop until ended() holds, with a 1 ms timer whose longest gap between two
// turns it answers, in milliseconds.
double LongestTurnUntil(const std::function<bool()>& ended) {
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (ended())
            loop.quit();
    });
    tick.start(1);
    loop.exec();
    return double(longest);
}

// A queue of the faxes count numbers the bench's faxes of, with IDs one above their numbers,
// shown in a list of its own controller, empty before it fills with them.
struct ShownQueue {
    explicit ShownQueue(const std::vector<int>& numbers) {
        controller->SetModel(queue);
        list.resize(800, 600);
        list.show();
        list.SetController(controller);
        QList<std::shared_ptr<FXFax>> faxes;
        faxes.reserve(qsizetype(numbers.size()));
        for (const int number : numbers) {
            auto fax = BenchIncomingFax(number);
            fax->SetID(FXFaxID(uint32_t(number + 1)));
            faxes.append(fax);
        }
        // Loading: no notice, so that the fill below is the one measured.
        queue->SetLoading(true);
        queue->AppendAll(faxes);
        queue->SetLoading(false);
    }
    ~ShownQueue() { list.SetController(nullptr); }

    // The list's own fill of the queue's rows, as at the end of a load: the UI thread's CPU
    // seconds for it.
    double Fill() {
        bool filled = false;
        const double start = ThreadCpuSeconds();
        controller->PopulateInSlices([&] { filled = true; });
        LongestTurnUntil([&] { return filled; });
        return ThreadCpuSeconds() - start;
    }

    std::shared_ptr<FXIncomingQueue> queue = std::make_shared<FXIncomingQueue>();
    std::shared_ptr<FXIncomingQueueController> controller = MakeController<FXIncomingQueueController>();
    FXListBox list;
};

struct Removal {
    double fillSeconds = 0;
    double removeSeconds = 0;
    double longestTurnMs = 0;
};

// One round: the fill of a list with the odd-numbered faxes, then, in a list of all of them,
// their removal from a worker while the UI thread turns. Kept, the faxes outlive the measure,
// as they were made before the fill's: what is measured is then the list's and the queue's work
// alone, not the faxes' own end, which the worker sees to.
Removal RemoveHalf(bool keepFaxes) {
    std::vector<int> odd;
    std::vector<int> all;
    for (int number = 0; number < BenchFaxes(); ++number) {
        all.push_back(number);
        if (number % 2)
            odd.push_back(number);
    }
    Removal removal;
    removal.fillSeconds = ShownQueue(odd).Fill();
    ShownQueue shown(all);
    shown.Fill();
    std::vector<std::shared_ptr<FXObject>> faxes;
    for (int index = 0; keepFaxes && index < shown.queue->Count(); ++index)
        faxes.push_back(shown.queue->Item(index));
    platform::WorkerThread worker([&] {
        // The even IDs are the odd numbers.
        shown.queue->RemoveFromLast([](const FXFax& fax) { return fax.ID().Value() % 2 == 0; });
    });
    const double start = ThreadCpuSeconds();
    worker.Start();
    removal.longestTurnMs = LongestTurnUntil([&] { return worker.IsFinished(); });
    removal.removeSeconds = ThreadCpuSeconds() - start;
    worker.WaitForEnd();
    if (worker.Failure())
        std::rethrow_exception(worker.Failure());
    if (shown.list.RowCount() != int(all.size() - odd.size()))
        throw std::runtime_error("the list does not show the faxes that stay");
    return removal;
}

void RemoveHalfAgainstFill(benchmark::State& state) {
    double fill = std::numeric_limits<double>::max();
    double remove = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const Removal round = RemoveHalf(true);
        fill = std::min(fill, round.fillSeconds);
        remove = std::min(remove, round.removeSeconds);
    }
    state.counters["ours_s"] = remove;
    state.counters["peer_fill_s"] = fill;
    state.counters["goal_ratio"] = 1;
}

void RemoveHalfLongestTurn(benchmark::State& state) {
    std::vector<double> longest;
    for (auto _ : state)
        longest.push_back(RemoveHalf(false).longestTurnMs);
    std::sort(longest.begin(), longest.end());
    state.counters["measure_ms"] = longest.back();
    state.counters["median_ms"] = longest[longest.size() / 2];
    state.counters["goal_ms"] = 50;
}

} // namespace

BENCHMARK(MeasureRowMemory<IncomingFaxFolder, FXIncomingQueueController>)
    ->Name("incoming-controller-memory-per-row")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(Populate)->Name("incoming-controller-populate")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ResortByDate)
    ->Name("incoming-controller-resort-date")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The best of three rounds for each, the longest turn of all.
BENCHMARK(RemoveHalfAgainstFill)
    ->Name("incoming-controller-remove-half")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(RemoveHalfLongestTurn)
    ->Name("incoming-controller-remove-half-longest-turn")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    // The list box goes before the services and the application object.
    return RunWithServices<QApplication>(argc, argv, [] { Bound::Release(); });
}
