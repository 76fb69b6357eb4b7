#include "FXWorker.h"

#include "AppServices.h"
#include "FXErrorBoundary.h"

#include <QPointer>

#include <algorithm>

FXWorker::FXWorker(QObject* owner, std::function<void()> work, Completion completion, Ending ending)
    : QObject(owner), mCompletion(std::move(completion)), mEnding(std::move(ending)),
      mThread(std::make_unique<platform::WorkerThread>(std::move(work))) {
    // The end is posted to this object, so it is dropped with it.
    mThread->SetEndHandler(
        [this] { QMetaObject::invokeMethod(this, &FXWorker::Complete, Qt::QueuedConnection); });
}

FXWorker* FXWorker::Start(QObject* owner, std::function<void()> work, Completion completion, Ending ending) {
    auto* worker = new FXWorker(owner, std::move(work), std::move(completion), std::move(ending));
    worker->mThread->Start();
    return worker;
}

FXWorker::~FXWorker() {
    Settle(std::chrono::steady_clock::now() + kEndWait);
}

void FXWorker::Settle(std::chrono::steady_clock::time_point deadline) {
    if (!mThread)
        return;
    if (mThread->IsRunning())
        mThread->Cancel();
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (mThread->WaitForEnd(std::max(left, std::chrono::milliseconds(0))))
        return;
    AppServices::Log(QStringLiteral("A worker's work outlived the wait for its end and ends on its own"),
                     QStringLiteral("%1 such workers run").arg(platform::WorkerThread::Detached() + 1));
    platform::WorkerThread::Detach(std::move(mThread));
}

void FXWorker::Cancel() {
    mCancelled = true;
    if (mThread)
        mThread->Cancel();
}

bool FXWorker::WaitForEnd(std::chrono::milliseconds limit) {
    if (mThread && !mThread->WaitForEnd(limit))
        return false;
    // The posted end may never be delivered: the event loop may be over.
    Complete();
    return true;
}

QList<FXWorker*> FXWorker::Of(const QObject* owner) {
    return owner->findChildren<FXWorker*>(Qt::FindDirectChildrenOnly);
}

bool FXWorker::AnyRunning(const QObject* owner) {
    const QList<FXWorker*> workers = Of(owner);
    return std::any_of(workers.begin(), workers.end(),
                       [](const FXWorker* worker) { return worker->Running(); });
}

void FXWorker::CancelWork(const QObject* owner) {
    for (FXWorker* worker : Of(owner))
        worker->Cancel();
}

void FXWorker::EndWork(const QObject* owner) {
    // All are cancelled before the first wait, so that they end side by side.
    CancelWork(owner);
    // One wait for all, as at the program's end.
    const auto deadline = std::chrono::steady_clock::now() + kEndWait;
    // An ending may take other workers of the owner along.
    QList<QPointer<FXWorker>> workers;
    for (FXWorker* worker : Of(owner))
        workers << worker;
    for (const QPointer<FXWorker>& alive : workers) {
        FXWorker* worker = alive.data();
        if (!worker)
            continue;
        if (!worker->mEnded) {
            worker->mEnded = true;
            // The owner is still whole: what the work's start set up is restored here.
            worker->Settle(deadline);
            if (!worker->End(Outcome::Cancelled))
                continue;
        }
        delete alive.data();
    }
}

void FXWorker::Complete() {
    if (mEnded)
        return;
    mEnded = true;
    // The completion may end its owner, and this worker with it: it runs from a copy of its own.
    const QPointer<FXWorker> alive(this);
    const std::exception_ptr failure = mThread ? mThread->Failure() : nullptr;
    const Outcome outcome = mCancelled ? Outcome::Cancelled : failure ? Outcome::Failed : Outcome::Succeeded;
    const Completion completion = mCancelled ? nullptr : std::move(mCompletion);
    if (!End(outcome))
        return;
    if (completion)
        FXErrorBoundary::Guard([&] { completion(failure); });
    if (!alive)
        return;
    emit Ended();
    deleteLater();
}

bool FXWorker::End(Outcome outcome) {
    const QPointer<FXWorker> alive(this);
    if (const Ending ending = std::move(mEnding))
        FXErrorBoundary::Guard([&] { ending(outcome); });
    return !alive.isNull();
}

void FXWorker::Raise(const std::exception_ptr& failure) {
    if (failure)
        std::rethrow_exception(failure);
}
