#pragma once

class FXWindow;

// Has a viewer or a composer load the page selected in it. Runs on its caller's thread and is
// spent after one run.
class FXViewerLoadThread {
public:
    explicit FXViewerLoadThread(FXWindow* window) : mWindow(window) {}

    // A window that is neither a viewer nor a composer loads nothing; the window is let go
    // either way.
    void Run();

private:
    FXWindow* mWindow;
};
