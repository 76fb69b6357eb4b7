#pragma once

#include "platform/PlatformExceptions.h"
#include "rpc/FXQuestion.h"
#include "ui/base/FXWindow.h"

#include <QMetaObject>
#include <QPointer>

#include <QList>

#include <functional>
#include <memory>
#include <type_traits>

// Base of the user's operations: a command that can be enabled, shown and run, and that
// refuses to run again while it runs. An action whose step asks the server runs that part on a
// worker of its window (StartWorker); it counts as running until the worker has ended.
class FXAccount;
class FXObject;
class FXSheet;

class FXAction {
public:
    // The window the action works for; none for the application's own actions.
    explicit FXAction(FXWindow* window = nullptr);
    virtual ~FXAction();
    FXAction(const FXAction&) = delete;
    FXAction& operator=(const FXAction&) = delete;

    bool Enabled() { return Event_ShouldEnable(); }
    bool Visible() { return !Event_ShouldHide(); }
    // The same with the window as the target, as that window's own enabling asks, whichever
    // client window is in front.
    bool EnabledFor(FXWindow* window);
    bool VisibleFor(FXWindow* window);
    void Run();
    bool Running() const { return mRunning; }
    // The stored window, or the window asked for, or else the last activated visible client
    // window that is not a helper window (an annotation palette, the inspector).
    FXWindow* TargetWindow() const;

protected:
    virtual void Event_Perform() {}
    virtual bool Event_ShouldEnable() { return false; }
    virtual bool Event_ShouldHide() { return false; }
    // From Event_Perform: the server part of the step on a worker of the target window, its
    // completion on the UI thread through the window's error boundary, a failure it raises
    // recorded as leaving Run; the ending restores what the step set up, however the work
    // ended. Closing the window cancels the work; the action runs again only once the worker
    // ended, however it ended.
    void StartWorker(std::function<void()> work, FXWorker::Completion completion,
                     FXWorker::Ending ending = {});
    // From Event_Perform or an earlier sheet's answer: shows the sheet within the target window
    // and returns at once. accepted runs only after the user's OK, on the UI thread, a failure
    // it raises recorded as leaving Run; any other end of the sheet runs nothing. The action
    // counts as running until the sheet ended and accepted returned (and its worker ended).
    // cancelled, when given, runs after any other end, which may be the session's or the
    // window's: it must see for itself that they still stand.
    void ShowSheet(FXSheet* sheet, std::function<void()> accepted, std::function<void()> cancelled = {});
    // From Event_Perform: the question as a sheet of the target window; returns at once.
    // answered runs on the UI thread with the user's answer (a cancel for any other end), a
    // failure it raises recorded as leaving Run. The action counts as running until then.
    void AskWithin(const FXQuestion& question, std::function<void(FXQuestion::Answer)> answered);
    // The same for the password dialog of the account: answered learns whether the user
    // confirmed it.
    void AskForPasswordWithin(const std::shared_ptr<FXAccount>& account, std::function<void(bool)> answered);
    // For a dialog of another seam (a file dialog, a document window) that answers once: the
    // returned function runs answered as a question's answer runs, and the action counts as
    // running until it has.
    template <class... Args>
    std::function<void(Args...)> Awaited(std::type_identity_t<std::function<void(Args...)>> answered) {
        ++mQuestions;
        return [this, answering = Answering(), answered = std::move(answered)](Args... args) {
            answering([&] {
                --mQuestions;
                answered(args...);
            });
        };
    }
    // What the action works on: the main window's selected account and the items its list has
    // selected now, or a viewer's account and fax; nothing for another window.
    struct Selection {
        std::shared_ptr<FXAccount> account;
        QList<std::shared_ptr<FXObject>> items;
    };
    Selection TargetSelection() const;
    // The address book entries the target has selected: the main window's items while an
    // address book is its folder, or a composer's contacts; none otherwise.
    QList<std::shared_ptr<FXObject>> AddressBookSelection() const;
    // The target window in one of its roles (FXBrowserTarget and the like); none otherwise.
    template <class Role> Role* TargetAs() const { return dynamic_cast<Role*>(TargetWindow()); }
    // The selected items as faxes of one kind. An item of another kind is a selection the
    // action was never enabled for: IllegalCastException naming the kind.
    template <class Fax>
    static QList<std::shared_ptr<Fax>> FaxesIn(const QList<std::shared_ptr<FXObject>>& items,
                                               const char* kind) {
        QList<std::shared_ptr<Fax>> faxes;
        for (const auto& item : items) {
            auto fax = std::dynamic_pointer_cast<Fax>(item);
            if (!fax)
                throw IllegalCastException(
                    QStringLiteral("The selection holds an item that is no %1 fax").arg(QLatin1String(kind)));
            faxes << fax;
        }
        return faxes;
    }

private:
    QPointer<FXWindow> mWindow;
    // The target while EnabledFor or VisibleFor asks.
    FXWindow* mAskedFor = nullptr;
    template <class Ask> bool AskFor(FXWindow* window, Ask ask);
    bool mRunning = false;
    // Whether a worker or a sheet of the action is still under way.
    bool Pending() const { return !mWorker.isNull() || !mSheet.isNull() || mQuestions > 0; }
    // Runs an answer to a sheet or question of the action, unless the action went meanwhile.
    std::function<void(const std::function<void()>&)> Answering();

    QPointer<FXWorker> mWorker;
    QMetaObject::Connection mWorkerEnd;
    QPointer<FXSheet> mSheet;
    int mQuestions = 0;
    // Expires with the action, for a sheet's answer that comes after it went.
    std::shared_ptr<int> mLife = std::make_shared<int>();
};
