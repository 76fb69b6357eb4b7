#include "FXAction.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FaxColumnArranger.h"

#include <QApplication>

FXAction::FXAction(FXWindow* window) : mWindow(window) {}

void FXAction::Run() {
    if (mRunning) {
        AppServices::Log(QStringLiteral("Action already running, returning"));
        return;
    }
    mRunning = true;
    try {
        Event_Perform();
        mRunning = false;
    } catch (...) {
        mRunning = false;
        ExceptionExtensions::Cascade(QStringLiteral("FXAction.Run"));
    }
}

FXWindow* FXAction::TargetWindow() const {
    if (mWindow)
        return mWindow;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<FXWindow*>(widget);
        if (window && window->isVisible() && !qobject_cast<FaxColumnArranger*>(window))
            return window;
    }
    return nullptr;
}
