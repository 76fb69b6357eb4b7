#pragma once

#include "platform/WorkerThread.h"

#include <QObject>

#include <chrono>
#include <exception>
#include <functional>

// The one runner of the programs' background work, for windows, actions, the application and
// the notifier alike. The work runs on a worker thread (platform::WorkerThread, which the
// end-of-program wait counts); its end (the completion) runs on the UI thread through the
// error boundary, with the failure the work raised, none when it succeeded. A worker belongs to
// its owner: ending the owner's work cancels and waits for it, and the owner's destruction does
// so at the latest. A cancelled worker's completion is dropped: whoever cancelled it has lost
// interest in the result.
class FXWorker : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(std::exception_ptr failure)>;

    // On the UI thread; returns at once. The worker deletes itself after its completion.
    static FXWorker* Start(QObject* owner, std::function<void()> work, Completion completion);
    // Cancels work that still runs and waits for it, serving its calls to the UI thread.
    ~FXWorker() override;

    // Until its completion has run (or was dropped): an owner waits for that, not only for the
    // thread, before it counts as settled.
    bool Running() const { return !mEnded; }
    void Cancel();
    // On the UI thread, serving the work's calls meanwhile; false when it still runs. Work that
    // ended in time has had its completion when this returns, also once the event loop is over.
    bool WaitForEnd(std::chrono::milliseconds limit);

    // The owner's workers whose completion is still to come.
    static bool AnyRunning(const QObject* owner);
    static void CancelWork(const QObject* owner);
    // Cancels the owner's workers and waits for their end, dropping their completions: call it
    // before the owner's destructors run, so that no work outlives what it reaches.
    static void EndWork(const QObject* owner);

    // Rethrows the failure, if any, for the error boundary to show.
    static void Raise(const std::exception_ptr& failure);

signals:
    // After the completion ran (or was dropped); the worker then deletes itself.
    void Ended();

private:
    FXWorker(QObject* owner, std::function<void()> work, Completion completion);
    static QList<FXWorker*> Of(const QObject* owner);
    void Complete();

    Completion mCompletion;
    platform::WorkerThread mThread;
    bool mCancelled = false;
    bool mEnded = false;
};
