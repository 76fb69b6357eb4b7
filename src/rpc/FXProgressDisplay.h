#pragma once

#include <QString>

class FXProgressMonitor;

// A worker's way to its window's progress display: the window takes the changes on the UI
// thread without holding the worker up, and a worker without a window shows nothing. Never
// raises, so a cleanup may reset it.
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
