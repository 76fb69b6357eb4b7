#pragma once

// What the list benchmarks share: the number of faxes, a list box bound to a controller over a
// folder of them, and the measures of populating, re-sorting and the memory a row takes.

#include "rpc/FXSessionContext.h"
#include "ui/listkit/FXListBox.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// NV_BENCH_FAXES overrides the folder's size for a quick run.
inline int BenchFaxes() {
    return qEnvironmentVariableIsSet("NV_BENCH_FAXES") ? qEnvironmentVariableIntValue("NV_BENCH_FAXES")
                                                       : 100000;
}

// A controller of the kind; a folder's controller dates its rows by the built-in session.
template <class Controller> std::shared_ptr<Controller> MakeController() {
    static const FXSessionContext session;
    if constexpr (std::is_constructible_v<Controller, const FXSessionContext&>)
        return std::make_shared<Controller>(session);
    else
        return std::make_shared<Controller>();
}

inline double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

// A shown list box bound to a Controller over a Folder filled with BenchFaxes() faxes; one is
// shared by the benchmarks of a program and must go before the application object.
template <class Folder, class Controller> struct BoundList {
    explicit BoundList(const std::function<void(Controller&)>& prepare = {}) {
        folder->Fill(BenchFaxes());
        if (prepare)
            prepare(*controller);
        controller->SetModel(folder);
        list.resize(800, 600);
        list.show();
        list.SetController(controller);
    }

    static BoundList& Shared() {
        if (!shared)
            shared = std::make_unique<BoundList>(prepareShared);
        return *shared;
    }
    static void Release() { shared.reset(); }

    std::shared_ptr<Folder> folder = std::make_shared<Folder>();
    std::shared_ptr<Controller> controller = MakeController<Controller>();
    FXListBox list;

    // How the shared list's controller is set up before it is bound.
    static inline std::function<void(Controller&)> prepareShared;

private:
    static inline std::unique_ptr<BoundList> shared;
};

// Runs first: the memory the rows take, measured around one populate of an empty list.
template <class Folder, class Controller> void MeasureRowMemory(benchmark::State& state) {
    auto folder = std::make_shared<Folder>();
    folder->Fill(BenchFaxes());
    auto controller = MakeController<Controller>();
    controller->SetModel(folder);
    double perRow = 0;
    for (auto _ : state) {
        FXListBox list;
        malloc_trim(0);
        const double before = ResidentBytes();
        list.SetController(controller);
        perRow = (ResidentBytes() - before) / BenchFaxes();
        list.SetController(nullptr);
    }
    state.counters["measure_KB"] = perRow / 1024;
    state.counters["goal_KB"] = 2;
}

template <class Folder, class Controller> void MeasurePopulate(benchmark::State& state, double goalSeconds) {
    auto& bound = BoundList<Folder, Controller>::Shared();
    for (auto _ : state)
        bound.controller->Populate();
    state.counters["rows"] = bound.list.RowCount();
    state.counters["goal_s"] = goalSeconds;
}

// Sorts by the column, in turn ascending and descending.
template <class Folder, class Controller> void MeasureResort(benchmark::State& state, int column) {
    auto& bound = BoundList<Folder, Controller>::Shared();
    bool ascending = true;
    for (auto _ : state) {
        bound.list.SetColumnSortDirection(column, ascending ? FXDragListBox::SortAscending
                                                            : FXDragListBox::SortDescending);
        bound.list.PressHeader(column);
        ascending = !ascending;
    }
    state.counters["goal_s"] = 0.05;
}
