#pragma once

#include <functional>

class FXProgressMonitor;
class QWidget;

// What the client does when the user asks for it again, by launching it once more: bring its
// front window forward, or open the window the preferences name. The application installs
// the main window here; until then showing it does nothing.
class FXActivation {
public:
    // requestPending: a quick fax or view fax request is on its way, which opens a window of
    // its own.
    explicit FXActivation(std::function<bool()> requestPending)
        : mRequestPending(std::move(requestPending)) {}

    // show builds the main window on first use, shows it and brings it forward; progress
    // answers the window whose status line shows a login's progress.
    void SetMainWindow(std::function<void()> show, std::function<FXProgressMonitor*()> progress);
    void ShowMainWindow();
    // None before the main window is installed.
    FXProgressMonitor* LoginMonitor() const;

    // A visible window other than a helper window is brought forward; without one, and
    // without a request on its way, the setting "ActivationAction" decides what opens.
    void Activate();
    // Brings the client's front window forward.
    void BringToFront();
    // Restores, raises and activates the window; where the desktop keeps the focus from moving,
    // the window asks for the user's attention instead.
    static void BringForward(QWidget* window);

    // The last activated visible window other than a helper window; none without one.
    static QWidget* FrontWindow();

private:
    std::function<bool()> mRequestPending;
    std::function<void()> mShowMainWindow;
    std::function<FXProgressMonitor*()> mMainWindowProgress;
};
