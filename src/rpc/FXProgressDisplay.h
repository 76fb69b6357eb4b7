#pragma once

#include <QString>

class FXProgressMonitor;

// A worker's way to its window's progress display: every change reaches the window on the UI
// thread, and a worker without a window shows nothing.
class FXProgressDisplay {
public:
    explicit FXProgressDisplay(FXProgressMonitor* monitor) : mMonitor(monitor) {}

    FXProgressMonitor* Monitor() const { return mMonitor; }
    void SetAnimated(bool animated);
    void SetMessage(const QString& message);
    // Animation off and the default text back.
    void Reset();

private:
    FXProgressMonitor* mMonitor;
};
