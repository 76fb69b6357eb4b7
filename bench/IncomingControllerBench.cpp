// The incoming queue's own list controller over 100,000 faxes, offscreen, with the program's
// texts: the populate, a re-sort by date, and the memory each row takes.
// Goals: populate under 0.2 s, re-sort under 0.05 s, 2 KB a row at most.

#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXIncomingQueueController.h"

#include "IncomingFaxFolder.h"
#include "ListBench.h"
#include "ServicesMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using Bound = BoundList<IncomingFaxFolder, FXIncomingQueueController>;

void Populate(benchmark::State& state) {
    MeasurePopulate<IncomingFaxFolder, FXIncomingQueueController>(state, 0.2);
}

void ResortByDate(benchmark::State& state) {
    MeasureResort<IncomingFaxFolder, FXIncomingQueueController>(state, FXIncomingQueueController::Date);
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

int main(int argc, char** argv) {
    // The list box goes before the services and the application object.
    return RunWithServices<QApplication>(argc, argv, [] { Bound::Release(); });
}
