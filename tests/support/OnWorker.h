#pragma once

#include "platform/WorkerThread.h"
#include "support/EventWait.h"

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace OnWorkerSteps {
// Runs the work on a worker thread until wait(worker) says it ended; a worker that did not is
// cancelled and fails the call.
template <class Work, class Wait> auto Run(Work&& work, Wait&& wait) {
    using Result = std::invoke_result_t<Work>;
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
    platform::WorkerThread worker([&] {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            result = work();
    });
    worker.Start();
    const bool ended = wait(worker);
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
} // namespace OnWorkerSteps

// Runs server work the way the program does, on a worker thread, and hands back its result or
// rethrows what it raised. The test's thread waits for it, serving the worker's calls to the UI
// thread meanwhile; a worker that does not end within the deadline fails the test's call.
template <class Work> auto OnWorker(Work&& work, std::chrono::seconds deadline = std::chrono::seconds(25)) {
    return OnWorkerSteps::Run(std::forward<Work>(work), [deadline](platform::WorkerThread& worker) {
        return worker.WaitForEnd(deadline);
    });
}

// As OnWorker, but the test's thread runs its event loop meanwhile, as the program's UI thread
// does: for work that waits on a sheet which the test answers from the loop.
template <class Work> auto OnWorkerWhileLooping(Work&& work, int deadlineMs = 25000) {
    return OnWorkerSteps::Run(std::forward<Work>(work), [deadlineMs](platform::WorkerThread& worker) {
        return WaitFor([&] { return worker.IsFinished(); }, deadlineMs);
    });
}
