#include "FXActivation.h"

#include "actions/FXDocumentOpener.h"
#include "base/AppServices.h"
#include "model/FXPreferences.h"
#include "ui/base/FXWindow.h"

#include <QApplication>

void FXActivation::SetMainWindow(std::function<void()> show, std::function<FXProgressMonitor*()> progress) {
    mShowMainWindow = std::move(show);
    mMainWindowProgress = std::move(progress);
}

void FXActivation::ShowMainWindow() {
    if (!mShowMainWindow)
        return;
    // The main window comes forward itself: the window last in front may be another one.
    mShowMainWindow();
}

FXProgressMonitor* FXActivation::LoginMonitor() const {
    return mMainWindowProgress ? mMainWindowProgress() : nullptr;
}

void FXActivation::Activate() {
    if (FrontWindow()) {
        BringToFront();
        return;
    }
    if (mRequestPending())
        return;
    const FXPreferences* preferences = AppServices::Preferences();
    const QString action =
        preferences ? preferences->StringSetting(QStringLiteral("ActivationAction")) : QString();
    if (action == QLatin1String("OpenBrowser"))
        ShowMainWindow();
    else if (action == QLatin1String("OpenComposer"))
        FXDocumentOpener::OpenNewComposer();
}

void FXActivation::BringToFront() {
    BringForward(FrontWindow());
}

void FXActivation::BringForward(QWidget* window) {
    if (!window)
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    // Shown only while the window is not active, and taken back once it is.
    QApplication::alert(window);
}

QWidget* FXActivation::FrontWindow() {
    // The last activated first.
    for (FXWindow* window : FXWindow::Windows()) {
        if (window->isVisible() && !window->HelperWindow())
            return window;
    }
    return nullptr;
}
