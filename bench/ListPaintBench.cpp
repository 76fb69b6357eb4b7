// The first paint of the incoming queue's list as its 100,000 rows arrive, offscreen, with the
// program's texts: a new list box the size of the main window's item list is shown, bound to
// the queue's controller and painted once. What is measured is the UI thread's CPU time for
// that paint (the view's layout of the rows and the cells on show), the median of the runs.
// Each run paints the same rows in a second such list through Qt's own QStyledItemDelegate, the
// peer that a busy or slow machine slows alike: the time alone moves with the machine.
// Goal: a ratio of at least 1, no slower than Qt's default delegate.

#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXIncomingQueueController.h"

#include "IncomingFaxFolder.h"
#include "ListBench.h"
#include "ServicesMain.h"
#include "ThreadCpu.h"
#include "WindowSettle.h"

#include <QApplication>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The CPU time of the first paint of a new list over folder; delegate, when given, paints its
// cells in place of the list's own.
double FirstPaintSeconds(const std::shared_ptr<IncomingFaxFolder>& folder, QAbstractItemDelegate* delegate) {
    auto controller = MakeController<FXIncomingQueueController>();
    controller->SetModel(folder);
    FXListBox list;
    if (delegate)
        list.setItemDelegate(delegate);
    list.resize(900, 700);
    list.show();
    // The list is on show, empty, before the rows arrive.
    Settle(list);
    list.SetController(controller);
    const double start = ThreadCpuSeconds();
    list.viewport()->repaint();
    const double paint = ThreadCpuSeconds() - start;
    list.SetController(nullptr);
    return paint;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void FirstPaint(benchmark::State& state) {
    auto folder = std::make_shared<IncomingFaxFolder>();
    folder->Fill(BenchFaxes());
    QStyledItemDelegate qtDelegate;
    std::vector<double> ours;
    std::vector<double> qt;
    for (auto _ : state) {
        ours.push_back(FirstPaintSeconds(folder, nullptr));
        qt.push_back(FirstPaintSeconds(folder, &qtDelegate));
    }
    state.counters["ours_s"] = Median(ours);
    state.counters["peer_QStyledItemDelegate_s"] = Median(qt);
    state.counters["goal_ratio"] = 1;
}

} // namespace

BENCHMARK(FirstPaint)->Name("listbox-first-paint")->Unit(benchmark::kMillisecond)->Iterations(9);

int main(int argc, char** argv) {
    return RunWithServices<QApplication>(argc, argv);
}
