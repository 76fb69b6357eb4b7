/*
 * Lets target changes through or keeps the newest one during a hold, and silences the steps a
 * change overtakes. Deliver and Release both go through Change, which raises mNumber before the
 * new change can start steps of its own with Run.
 */
#include "FXInspectorSteps.h"

#include "ui/base/FXWindow.h"

FXInspectorSteps::FXInspectorSteps(FXWindow& window, HoldChanged holdChanged)
    : mWindow(window), mHoldChanged(std::move(holdChanged)) {}

void FXInspectorSteps::Deliver(std::function<void()> change) {
    if (Held()) {
        mPending = std::move(change);
        return;
    }
    Change();
    change();
}

void FXInspectorSteps::Change() {
    ++mNumber;
    // What the steps of the target before would bring is of no use any more.
    for (const QPointer<FXWorker>& worker : mRunning)
        if (worker)
            worker->Cancel();
    mRunning.clear();
}

void FXInspectorSteps::Run(std::function<void()> work, FXWorker::Completion completion) {
    // A step begun under number 3 stays silent once a change has made it 4.
    const int number = mNumber;
    FXWorker* worker = mWindow.StartWorker(
        std::move(work), [this, number, completion = std::move(completion)](std::exception_ptr failure) {
            if (number == mNumber)
                completion(failure);
        });
    // A QPointer turns null when its worker is deleted; such entries are cleared out so that the
    // list does not grow with every step.
    mRunning.removeAll(nullptr);
    mRunning << worker;
}

void FXInspectorSteps::Hold() {
    if (mHolds++ == 0 && mHoldChanged)
        mHoldChanged(true);
}

void FXInspectorSteps::Release() {
    if (mHolds == 0 || --mHolds > 0)
        return;
    if (mHoldChanged)
        mHoldChanged(false);
    if (mPending) {
        std::function<void()> change = std::move(mPending);
        // Emptied before the change runs, so that whatever the change keeps in turn is not wiped.
        mPending = nullptr;
        Change();
        change();
    }
}
