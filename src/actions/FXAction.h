#pragma once

#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"

#include <QMetaObject>
#include <QPointer>

#include <QList>

#include <functional>
#include <memory>

// Base of the user's operations: a command that can be enabled, shown and run, and that
// refuses to run again while it runs. An action whose step asks the server runs that part on a
// worker of its window (StartWorker); it counts as running until the worker has ended.
class FXAccount;
class FXObject;

class FXAction {
public:
    // The window the action works for; none for the application's own actions.
    explicit FXAction(FXWindow* window = nullptr);
    virtual ~FXAction();
    FXAction(const FXAction&) = delete;
    FXAction& operator=(const FXAction&) = delete;

    bool Enabled() { return Event_ShouldEnable(); }
    bool Visible() { return !Event_ShouldHide(); }
    void Run();
    bool Running() const { return mRunning; }
    // The stored window, or else the last activated visible client window that is not a
    // helper window (an annotation palette, the inspector).
    FXWindow* TargetWindow() const;

protected:
    virtual void Event_Perform() {}
    virtual bool Event_ShouldEnable() { return false; }
    virtual bool Event_ShouldHide() { return false; }
    // From Event_Perform: the server part of the step on a worker of the target window, its
    // completion on the UI thread through the window's error boundary, a failure it raises
    // recorded as leaving Run. Closing the window cancels the work; the action runs again only
    // once the worker ended, however it ended.
    void StartWorker(std::function<void()> work, FXWorker::Completion completion);
    // What the action works on: the main window's selected account and the items its list has
    // selected now, or a viewer's account and fax; nothing for another window.
    struct Selection {
        std::shared_ptr<FXAccount> account;
        QList<std::shared_ptr<FXObject>> items;
    };
    Selection TargetSelection() const;
    // The target window in one of its roles (FXBrowserTarget and the like); none otherwise.
    template <class Role> Role* TargetAs() const { return dynamic_cast<Role*>(TargetWindow()); }
    // The selected items as faxes of one kind. An item of another kind is a selection the
    // action was never enabled for: IllegalCastException naming the kind.
    template <class Fax>
    static QList<std::shared_ptr<Fax>> FaxesIn(const QList<std::shared_ptr<FXObject>>& items, const char* kind) {
        QList<std::shared_ptr<Fax>> faxes;
        for (const auto& item : items) {
            auto fax = std::dynamic_pointer_cast<Fax>(item);
            if (!fax)
                throw IllegalCastException(QStringLiteral("The selection holds an item that is no %1 fax")
                                               .arg(QLatin1String(kind)));
            faxes << fax;
        }
        return faxes;
    }

private:
    QPointer<FXWindow> mWindow;
    bool mRunning = false;
    QPointer<FXWorker> mWorker;
    QMetaObject::Connection mWorkerEnd;
};
