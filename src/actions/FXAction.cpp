#include "FXAction.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/listkit/FaxColumnArranger.h"

#include <QApplication>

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
    mWorker = window->StartWorker(std::move(work), std::move(completion));
    QObject::disconnect(mWorkerEnd);
    mWorkerEnd = QObject::connect(mWorker, &QObject::destroyed, [this] {
        mRunning = false;
        mWorker = nullptr;
    });
}

FXWindow* FXAction::TargetWindow() const {
    if (mWindow)
        return mWindow;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<FXWindow*>(widget);
        // Helper windows that float over the documents are never an action's target.
        if (window && window->isVisible() && !qobject_cast<FaxColumnArranger*>(window) &&
            !qobject_cast<FXAnnotationPalette*>(window))
            return window;
    }
    return nullptr;
}
