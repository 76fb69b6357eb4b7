#include "FXWorker.h"

#include "FXErrorBoundary.h"

#include <QPointer>

#include <algorithm>

FXWorker::FXWorker(QObject* owner, std::function<void()> work, Completion completion)
    : QObject(owner), mCompletion(std::move(completion)), mThread(std::move(work)) {
    // The end is posted to this object, so it is dropped with it.
    mThread.SetEndHandler(
        [this] { QMetaObject::invokeMethod(this, &FXWorker::Complete, Qt::QueuedConnection); });
}

FXWorker* FXWorker::Start(QObject* owner, std::function<void()> work, Completion completion) {
    auto* worker = new FXWorker(owner, std::move(work), std::move(completion));
    worker->mThread.Start();
    return worker;
}

FXWorker::~FXWorker() {
    if (mThread.IsRunning())
        mThread.Cancel();
    mThread.WaitForEnd();
}

void FXWorker::Cancel() {
    mCancelled = true;
    mThread.Cancel();
}

bool FXWorker::WaitForEnd(std::chrono::milliseconds limit) {
    if (!mThread.WaitForEnd(limit))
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
    for (FXWorker* worker : Of(owner))
        delete worker;
}

void FXWorker::Complete() {
    if (mEnded)
        return;
    mEnded = true;
    // The completion may end its owner, and this worker with it: it runs from a copy of its own.
    const QPointer<FXWorker> alive(this);
    const Completion completion = mCancelled ? nullptr : std::move(mCompletion);
    if (completion)
        FXErrorBoundary::Guard([&] { completion(mThread.Failure()); });
    if (!alive)
        return;
    emit Ended();
    deleteLater();
}

void FXWorker::Raise(const std::exception_ptr& failure) {
    if (failure)
        std::rethrow_exception(failure);
}
