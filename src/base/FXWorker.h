#pragma once

#include "platform/WorkerThread.h"

#include <QObject>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

// The one runner of the programs' background work, for windows, actions, the application and
// the notifier alike. The work runs on a worker thread (platform::WorkerThread, which the
// end-of-program wait counts); its end (the completion) runs on the UI thread through the
// error boundary, with the failure the work raised, none when it succeeded. A worker belongs to
// its owner: ending the owner's work cancels and waits for it, and the owner's destruction does
// so at the latest. A cancelled worker's completion is dropped: whoever cancelled it has lost
// interest in the result. What the start set up for the work's time (a wheel, a busy mark) is
// restored by the ending instead, which runs before the completion whatever the outcome,
// cancelled and ended work included, so that the completion finds the owner at rest; only the
// owner's own destruction drops it, as what it restores goes with the owner.
class FXWorker : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(std::exception_ptr failure)>;
    enum class Outcome { Succeeded, Failed, Cancelled };
    using Ending = std::function<void(Outcome outcome)>;

    // On the UI thread; returns at once. The worker deletes itself after its ending.
    static FXWorker* Start(QObject* owner, std::function<void()> work, Completion completion,
                           Ending ending = {});
    // How long the end of a worker waits for work that still runs, as the program's end does:
    // work that ignores its cancel (a call that cannot be withdrawn) then ends on its own.
    static constexpr std::chrono::seconds kEndWait{5};

    // Cancels work that still runs and waits for it, at most kEndWait, serving its calls to
    // the UI thread; work that overstays runs on detached (platform::WorkerThread::Detached).
    ~FXWorker() override;

    // Until its ending and completion have run (or were dropped): an owner waits for that, not only for the
    // thread, before it counts as settled.
    bool Running() const { return !mEnded; }
    void Cancel();
    // On the UI thread, serving the work's calls meanwhile; false when it still runs. Work that
    // ended in time has had its completion when this returns, also once the event loop is over.
    bool WaitForEnd(std::chrono::milliseconds limit);

    // The owner's workers whose completion is still to come.
    static bool AnyRunning(const QObject* owner);
    static void CancelWork(const QObject* owner);
    // Cancels the owner's workers and waits for their end, dropping their completions and
    // running their endings: call it before the owner's destructors run, so that no work
    // outlives what it reaches.
    static void EndWork(const QObject* owner);

    // Rethrows the failure, if any, for the error boundary to show.
    static void Raise(const std::exception_ptr& failure);

signals:
    // After the completion ran (or was dropped); the worker then deletes itself.
    void Ended();

private:
    FXWorker(QObject* owner, std::function<void()> work, Completion completion, Ending ending);
    static QList<FXWorker*> Of(const QObject* owner);
    void Complete();
    // Runs the ending once; false when it ended this worker with its owner.
    bool End(Outcome outcome);
    // Waits, at most until the deadline, for the cancelled work; lets work that overstays go.
    void Settle(std::chrono::steady_clock::time_point deadline);

    Completion mCompletion;
    Ending mEnding;
    std::unique_ptr<platform::WorkerThread> mThread;
    bool mCancelled = false;
    bool mEnded = false;
};
