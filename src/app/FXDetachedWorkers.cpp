#include "FXDetachedWorkers.h"

#include "base/AppServices.h"

#include <algorithm>

FXDetachedWorkers::~FXDetachedWorkers() {
    // Each worker cancels and waits in its own destructor; their posted ends die with this object.
    mWorkers.clear();
}

void FXDetachedWorkers::Start(std::function<void()> work) {
    auto worker = std::make_unique<platform::WorkerThread>(std::move(work));
    platform::WorkerThread* started = worker.get();
    // The end handler runs on the worker's thread: the worker is let go on the UI thread.
    worker->SetEndHandler([this, started] {
        QMetaObject::invokeMethod(
            this, [this, started] { Reap(started); }, Qt::QueuedConnection);
    });
    mWorkers.push_back(std::move(worker));
    started->Start();
}

void FXDetachedWorkers::Reap(platform::WorkerThread* worker) {
    const auto at = std::find_if(
        mWorkers.begin(), mWorkers.end(),
        [worker](const std::unique_ptr<platform::WorkerThread>& each) { return each.get() == worker; });
    if (at == mWorkers.end())
        return;
    std::unique_ptr<platform::WorkerThread> ended = std::move(*at);
    mWorkers.erase(at);
    ended->WaitForEnd();
    if (const std::exception_ptr failure = ended->Failure())
        AppServices::ReportError(failure);
}
