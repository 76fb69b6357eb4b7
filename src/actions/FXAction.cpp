/*
 * Guards and tracks one user operation from its start to the end of whatever it left under way.
 * Run calls Event_Perform, which may hand work to a worker, a sheet or a question and return at
 * once; sheets and questions come back through Answering, a worker through its destruction, and
 * each time the running flag is computed afresh from what is still pending. The selection helpers
 * read the window that TargetWindow chooses, and the enabling checks can steer that choice while
 * they ask.
 */
#include "FXAction.h"

#include "FXBrowserTarget.h"
#include "FXComposerTarget.h"
#include "FXViewerTarget.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXFax.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/base/FXSheet.h"
#include "ui/base/FXWindow.h"

#include <utility>

FXAction::FXAction(FXWindow* window) : mWindow(window) {}

FXAction::~FXAction() {
    // The worker can outlive the action, and its end handler captures this.
    QObject::disconnect(mWorkerEnd);
}

void FXAction::Run() {
    if (mRunning) {
        AppServices::Log(QStringLiteral("Action already running, returning"));
        return;
    }
    mRunning = true;
    try {
        Event_Perform();
        // A step with a worker or a sheet stays running until it has ended.
        mRunning = Pending();
    } catch (...) {
        // A step can start a worker or show a sheet and then throw; the action still counts as
        // running until that has ended.
        mRunning = Pending();
        ExceptionExtensions::Cascade();
    }
}

void FXAction::StartWorker(std::function<void()> work, FXWorker::Completion completion,
                           FXWorker::Ending ending) {
    FXWindow* window = TargetWindow();
    if (!window)
        throw NilObjectException(QStringLiteral("No window to run the action's work"));
    // A failure at the end of the work leaves through Run's record, as one inside Perform does.
    mWorker = window->StartWorker(
        std::move(work),
        [completion = std::move(completion)](std::exception_ptr failure) {
            try {
                completion(failure);
            } catch (...) {
                ExceptionExtensions::CascadeAs(QStringLiteral("FXAction.Run"));
            }
        },
        std::move(ending));
    // The handler of an earlier worker goes first: fired later, it would clear mWorker while that
    // already points to the new one.
    QObject::disconnect(mWorkerEnd);
    mWorkerEnd = QObject::connect(mWorker, &QObject::destroyed, [this] {
        mWorker = nullptr;
        mRunning = Pending();
    });
}

std::function<void(const std::function<void()>&)> FXAction::Answering() {
    return [this, life = std::weak_ptr<int>(mLife)](const std::function<void()>& answer) {
        // Tested before this is touched, as the answer may come after the action is destroyed.
        if (life.expired())
            return;
        try {
            answer();
            // Computed after the answer, so that one which shows a further sheet or starts a
            // worker keeps the action running.
            mRunning = Pending();
        } catch (...) {
            mRunning = Pending();
            ExceptionExtensions::CascadeAs(QStringLiteral("FXAction.Run"));
        }
    };
}

void FXAction::ShowSheet(FXSheet* sheet, std::function<void()> accepted, std::function<void()> cancelled) {
    FXWindow* window = TargetWindow();
    if (!window) {
        // The sheet belongs to this call even when it fails.
        delete sheet;
        throw NilObjectException(QStringLiteral("No window to show the action's sheet in"));
    }
    mSheet = sheet;
    sheet->ShowModalWithin(window, [this, answering = Answering(), accepted = std::move(accepted),
                                    cancelled = std::move(cancelled)](FXSheet::Outcome outcome) {
        answering([&] {
            // Cleared before the callback, which may itself call ShowSheet; clearing afterwards
            // would wipe the new sheet's pointer and end the running state early.
            mSheet = nullptr;
            if (outcome == FXSheet::Outcome::Accepted)
                accepted();
            else if (cancelled)
                cancelled();
        });
    });
}

void FXAction::AskWithin(const FXQuestion& question, std::function<void(FXQuestion::Answer)> answered) {
    // Awaited raises the question count while the arguments are built, so the action is already
    // pending before any answer can arrive.
    FXSessionPrompts::AskWithin(question, TargetWindow(), Awaited<FXQuestion::Answer>(std::move(answered)));
}

void FXAction::AskForPasswordWithin(const std::shared_ptr<FXAccount>& account,
                                    std::function<void(bool)> answered) {
    FXSessionPrompts::AskForPasswordWithin(account, TargetWindow(), Awaited<bool>(std::move(answered)));
}

FXAction::Selection FXAction::TargetSelection() const {
    Selection selection;
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        selection.account = browser->SelectedAccount();
        selection.items = browser->GetSelectedItems();
    } else if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>()) {
        selection.account = viewer->Account();
        if (viewer->Fax())
            selection.items = {viewer->Fax()};
    }
    return selection;
}

QList<std::shared_ptr<FXObject>> FXAction::AddressBookSelection() const {
    if (const FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        if (std::dynamic_pointer_cast<FXAddressBook>(browser->SelectedFolder()))
            return browser->SelectedItems();
        return {};
    }
    if (const FXComposerTarget* composer = TargetAs<FXComposerTarget>())
        return composer->SelectedContacts();
    return {};
}

template <class Ask> bool FXAction::AskFor(FXWindow* window, Ask ask) {
    // The former window is kept, so that a check nested in another gives the outer one its target
    // back, also when it throws.
    FXWindow* const before = std::exchange(mAskedFor, window);
    try {
        const bool answer = ask();
        mAskedFor = before;
        return answer;
    } catch (...) {
        mAskedFor = before;
        throw;
    }
}

bool FXAction::EnabledFor(FXWindow* window) {
    return AskFor(window, [this] { return Event_ShouldEnable(); });
}

bool FXAction::VisibleFor(FXWindow* window) {
    return AskFor(window, [this] { return !Event_ShouldHide(); });
}

FXWindow* FXAction::TargetWindow() const {
    // The QPointer turns null when its window is destroyed, and the choice then falls to the next
    // rule.
    if (mWindow)
        return mWindow;
    if (mAskedFor)
        return mAskedFor;
    for (FXWindow* window : FXWindow::Windows()) {
        if (window->isVisible() && !window->HelperWindow())
            return window;
    }
    return nullptr;
}
