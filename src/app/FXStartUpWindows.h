#pragma once

#include <QObject>

#include <functional>

class FXSessionContext;
class FXWindow;

// The windows of a client started for a quick fax or a fax view, which keeps its main window
// closed: the start-up's automatic logins run within whichever window shows first, the main
// window or another, and once the last window closes without the main window ever shown, the
// main window shows, so that the running client stays within the user's reach.
class FXStartUpWindows : public QObject {
public:
    // Watches the application's windows from now on. showMainWindow builds, shows and brings
    // forward the main window. The logins are those of the session's accounts.
    FXStartUpWindows(std::function<void()> showMainWindow, const FXSessionContext& session,
                     QObject* parent = nullptr);
    ~FXStartUpWindows() override;

    // True once: the caller then runs the automatic logins. The main window asks at its first
    // showing.
    bool ClaimLogins();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shown(FXWindow& window);
    void ShowMainWindowWhenNoneIsLeft();

    std::function<void()> mShowMainWindow;
    const FXSessionContext& mSession;
    bool mLoginsClaimed = false;
    bool mMainWindowShown = false;
};
