#pragma once

#include <QObject>

#include <functional>

namespace platform {

// Binds the run lock to the UI thread's event loop: the UI thread holds the lock while it
// handles events and hands it over whole while the loop waits. Workers reach the UI thread
// through Call, which waits for the function with the run lock released.
class UiThread : public QObject {
    Q_OBJECT

public:
    // Call once, on the UI thread, after the application object exists. Takes the run lock.
    static void Attach();
    static bool IsCurrent();

    // Takes the run lock back after the loop returned without delivering an event.
    static void Resume();

    // Runs fn on the UI thread and waits for it. An exception from fn reaches the caller.
    // Without an application object, or on the UI thread itself, fn runs at once.
    static void Call(const std::function<void()>& fn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UiThread() = default;
    void LoopBlocks();

    int mSuspendedDepth = 0;
};

} // namespace platform
