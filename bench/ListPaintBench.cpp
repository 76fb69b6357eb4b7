// The first paint of the incoming queue's list as its 100,000 rows arrive, offscreen, with the
// program's texts: a new list box the size of the main window's item list is shown, bound to
// the queue's controller and painted once. What is measured is the UI thread's CPU time for
// that paint (the view's layout of the rows and the cells on show), the median of the runs.
// Goal: 10 ms at most.

#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXIncomingQueueController.h"

#include "IncomingFaxFolder.h"
#include "ListBench.h"
#include "ServicesMain.h"
#include "WindowSettle.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void FirstPaint(benchmark::State& state) {
    auto folder = std::make_shared<IncomingFaxFolder>();
    folder->Fill(BenchFaxes());
    std::vector<double> paints;
    for (auto _ : state) {
        state.PauseTiming();
        auto controller = MakeController<FXIncomingQueueController>();
        controller->SetModel(folder);
        FXListBox list;
        list.resize(900, 700);
        list.show();
        // The list is on show, empty, before the rows arrive.
        Settle(list);
        list.SetController(controller);
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        list.viewport()->repaint();
        paints.push_back(ThreadCpuMs() - start);
        state.PauseTiming();
        list.SetController(nullptr);
        state.ResumeTiming();
    }
    std::sort(paints.begin(), paints.end());
    state.counters["measure_ms"] = paints[paints.size() / 2];
    state.counters["goal_ms"] = 10;
}

} // namespace

BENCHMARK(FirstPaint)->Name("listbox-first-paint")->Unit(benchmark::kMillisecond)->Iterations(9);

int main(int argc, char** argv) {
    return RunWithServices<QApplication>(argc, argv);
}
