#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <thread>

namespace platform {

// Binds the run lock to the UI thread's event loop: the UI thread holds the lock while it
// handles events and hands it over whole while the loop waits. Workers reach the UI thread
// through Call, which waits for the function with the run lock released.
class UiThread : public QObject {
    Q_OBJECT

public:
    // Call on the UI thread once the application object exists. Takes the run lock. Again for
    // the same application it does nothing; for a later one it binds to that one instead.
    static void Attach();
    // Undoes Attach once no worker runs any more: the loop's end, the run lock let go, and then
    // no UI thread, as before the first Attach.
    static void Detach();
    // Whether the calling thread is the attached UI thread.
    static bool IsCurrent();

    // Takes the run lock back after the loop returned without delivering an event.
    static void Resume();

    // Runs fn on the UI thread and waits for it. An exception from fn reaches the caller.
    // Before any UI thread is attached, or on the UI thread itself, fn runs at once. Once the
    // event loop has ended only a thread that the UI thread waits for is served (a worker
    // started after the end); any other caller gets CancelledException, never a widget call on
    // its own thread.
    static void Call(const std::function<void()>& fn);
    // Runs fn on the UI thread without waiting for it: for what a worker shows along the way
    // (progress, status), which must never hold the worker up nor raise, not even once the work
    // is cancelled. Posted calls run in order with the thread's other calls; one whose context
    // is gone by then, or that comes after the event loop ended, is dropped. On the UI thread,
    // or before any is attached, fn runs at once.
    static void Post(QObject* context, std::function<void()> fn);

    // The event loop has returned for good: from now on Call serves only the waits below.
    static void EndLoop();
    static bool LoopEnded();

    // On the UI thread: waits until done() holds or the deadline passes, running meanwhile
    // the calls that the given thread makes, and only those. The run lock is handed over for
    // the wait and held for each call. Answers done().
    static bool ServeUntil(std::thread::id caller, const std::function<bool()>& done,
                           std::chrono::steady_clock::time_point deadline);
    // Wakes ServeUntil so that it tests its condition again; any thread may call it.
    static void WakeWaiters();

    // For a worker started after the loop ended: its calls are served by the wait for it.
    static void MarkCurrentThreadServed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UiThread() = default;
    void LoopBlocks();
    void ServeQueued();

    int mSuspendedDepth = 0;
};

} // namespace platform
