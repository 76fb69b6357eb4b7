#include "FXWorker.h"

#include "FXWindow.h"

FXWorker::FXWorker(FXWindow* window, std::function<void()> work, Completion completion)
    : QObject(window), mWindow(window), mCompletion(std::move(completion)), mThread(std::move(work)) {
    // The end is posted to this object, so it is dropped with it.
    mThread.SetEndHandler([this] { QMetaObject::invokeMethod(this, &FXWorker::Complete, Qt::QueuedConnection); });
}

FXWorker::~FXWorker() {
    if (mThread.IsRunning())
        mThread.Cancel();
    mThread.WaitForEnd();
}

void FXWorker::Start() {
    mThread.Start();
}

void FXWorker::Complete() {
    const std::exception_ptr failure = mThread.Failure();
    // A closed window's completion has nobody to show its result to.
    if (mWindow && !mWindow->Closed() && mCompletion)
        mWindow->Guard([&] { mCompletion(failure); });
    mEnded = true;
    emit Ended();
    deleteLater();
}

void FXWorker::Raise(const std::exception_ptr& failure) {
    if (failure)
        std::rethrow_exception(failure);
}
