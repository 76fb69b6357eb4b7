#pragma once

#include "platform/WorkerThread.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <exception>
#include <functional>

class FXWindow;

// The server part of a window's or an action's step: the work runs on a worker thread, and
// its end (the completion) runs on the UI thread through the window's error boundary, with the
// failure the work raised, none when it succeeded. The window owns its workers: closing it
// cancels them, and a window that closes while one runs is deleted after it ended.
class FXWorker : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(std::exception_ptr failure)>;

    FXWorker(FXWindow* window, std::function<void()> work, Completion completion);
    // Cancels work that still runs and waits for it, serving its calls to the UI thread.
    ~FXWorker() override;

    void Start();
    // Until its completion has run (or was dropped): a window waits for that, not only for the
    // thread, before it is deleted or counts as settled.
    bool Running() const { return !mEnded; }
    void Cancel() { mThread.Cancel(); }
    // On the UI thread, serving the work's calls meanwhile; false when it still runs.
    bool WaitForEnd(std::chrono::milliseconds limit) { return mThread.WaitForEnd(limit); }

    // Rethrows the failure, if any, for the window's error boundary to show.
    static void Raise(const std::exception_ptr& failure);

signals:
    // After the completion ran (or was dropped because the window was gone); the worker then
    // deletes itself.
    void Ended();

private:
    void Complete();

    QPointer<FXWindow> mWindow;
    Completion mCompletion;
    platform::WorkerThread mThread;
    bool mEnded = false;
};
