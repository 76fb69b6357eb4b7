#include "FXAction.h"

#include "FXBrowserTarget.h"
#include "FXViewerTarget.h"
#include "model/FXAccount.h"
#include "model/fax/FXFax.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"

FXAction::FXAction(FXWindow* window) : mWindow(window) {}

FXAction::~FXAction() {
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
        // A step with a worker stays running until the worker has ended.
        mRunning = !mWorker.isNull();
    } catch (...) {
        mRunning = !mWorker.isNull();
        ExceptionExtensions::Cascade(QStringLiteral("FXAction.Run"));
    }
}

void FXAction::StartWorker(std::function<void()> work, FXWorker::Completion completion) {
    FXWindow* window = TargetWindow();
    if (!window)
        throw NilObjectException(QStringLiteral("No window to run the action's work"));
    // A failure at the end of the work leaves through Run's record, as one inside Perform does.
    mWorker = window->StartWorker(std::move(work),
                                  [completion = std::move(completion)](std::exception_ptr failure) {
                                      try {
                                          completion(failure);
                                      } catch (...) {
                                          ExceptionExtensions::Cascade(QStringLiteral("FXAction.Run"));
                                      }
                                  });
    QObject::disconnect(mWorkerEnd);
    mWorkerEnd = QObject::connect(mWorker, &QObject::destroyed, [this] {
        mRunning = false;
        mWorker = nullptr;
    });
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

FXWindow* FXAction::TargetWindow() const {
    if (mWindow)
        return mWindow;
    for (FXWindow* window : FXWindow::Windows()) {
        if (window->isVisible() && !window->HelperWindow())
            return window;
    }
    return nullptr;
}
