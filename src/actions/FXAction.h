#pragma once

#include <QPointer>

class FXWindow;

// Base of the user's operations: a command that can be enabled, shown and run, and that
// refuses to run again while it runs.
class FXAction {
public:
    // The window the action works for; none for the application's own actions.
    explicit FXAction(FXWindow* window = nullptr);
    virtual ~FXAction() = default;

    bool Enabled() { return Event_ShouldEnable(); }
    bool Visible() { return !Event_ShouldHide(); }
    void Run();
    bool Running() const { return mRunning; }
    // The stored window, or else the first visible client window that is not a helper window.
    FXWindow* TargetWindow() const;

protected:
    virtual void Event_Perform() = 0;
    virtual bool Event_ShouldEnable() { return false; }
    virtual bool Event_ShouldHide() { return false; }

private:
    QPointer<FXWindow> mWindow;
    bool mRunning = false;
};
