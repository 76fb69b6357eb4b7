#pragma once

#include <QString>

// The progress display of a long operation; every window is one. Callable from any thread: a
// setter never waits for the UI thread and never raises, so work may call it in its cleanup,
// after a cancel too.
class FXProgressMonitor {
public:
    // An indeterminate, animated display while true.
    virtual void SetProgressAnimated(bool animated) = 0;
    // The status text; empty puts back the default text.
    virtual void SetProgressMessage(const QString& message) = 0;
    // Percent done; below 1 hides the determinate display.
    virtual void SetProgressValue(int percent) = 0;

protected:
    ~FXProgressMonitor() = default;
};
