#pragma once

#include "platform/WorkerThread.h"
#include "support/EventWait.h"

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Runs server work the way the program does, on a worker thread, and hands back its result or
// rethrows what it raised. The test's thread waits for it, serving the worker's calls to the UI
// thread meanwhile; a worker that does not end within the deadline fails the test's call.
template <class Work> auto OnWorker(Work&& work, std::chrono::seconds deadline = std::chrono::seconds(25)) {
    using Result = std::invoke_result_t<Work>;
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
    platform::WorkerThread worker([&] {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            result = work();
    });
    worker.Start();
    if (!worker.WaitForEnd(deadline)) {
        worker.Cancel();
        worker.WaitForEnd();
        throw std::runtime_error("the worker did not end in time");
    }
    if (worker.Failure())
        std::rethrow_exception(worker.Failure());
    if constexpr (!std::is_void_v<Result>)
        return std::move(*result);
}

// As OnWorker, but the test's thread runs its event loop meanwhile, as the program's UI thread
// does: for work that waits on a sheet which the test answers from the loop.
template <class Work> auto OnWorkerWhileLooping(Work&& work, int deadlineMs = 25000) {
    using Result = std::invoke_result_t<Work>;
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
    platform::WorkerThread worker([&] {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            result = work();
    });
    worker.Start();
    const bool ended = WaitFor([&] { return worker.IsFinished(); }, deadlineMs);
    if (!ended)
        worker.Cancel();
    worker.WaitForEnd();
    if (!ended)
        throw std::runtime_error("the worker did not end in time");
    if (worker.Failure())
        std::rethrow_exception(worker.Failure());
    if constexpr (!std::is_void_v<Result>)
        return std::move(*result);
}
