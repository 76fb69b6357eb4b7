#include "FXStartUpWindows.h"

#include "FXActivation.h"
#include "base/AppServices.h"
#include "model/FXAccountRegistry.h"
#include "rpc/FXSessionContext.h"
#include "ui/base/FXWindow.h"
#include "windows/FXAutomaticLogins.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/composer/FXComposerWindow.h"
#include "windows/viewer/FXViewerWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// The windows a start opens for the user: the main window, a composer, a viewer. Sheets and
// palettes come and go with them.
bool IsDocumentWindow(FXWindow* window) {
    return qobject_cast<FXBrowserWindow*>(window) || qobject_cast<FXComposerWindow*>(window) ||
           qobject_cast<FXViewerWindow*>(window);
}

} // namespace

FXStartUpWindows::FXStartUpWindows(std::function<void()> showMainWindow, const FXSessionContext& session,
                                   QObject* parent)
    : QObject(parent), mShowMainWindow(std::move(showMainWindow)), mSession(session) {
    QCoreApplication::instance()->installEventFilter(this);
}

FXStartUpWindows::~FXStartUpWindows() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool FXStartUpWindows::ClaimLogins() {
    const bool claimed = !mLoginsClaimed;
    mLoginsClaimed = true;
    return claimed;
}

bool FXStartUpWindows::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* window = qobject_cast<FXWindow*>(watched);
    if (!window || !IsDocumentWindow(window))
        return false;
    FXWindow::Guard([&] {
        if (type == QEvent::Show)
            Shown(*window);
        else if (!mMainWindowShown)
            // Once the close is over: a window that hides to give way to another is no last one.
            QTimer::singleShot(0, this,
                               [this] { FXWindow::Guard([this] { ShowMainWindowWhenNoneIsLeft(); }); });
    });
    return false;
}

void FXStartUpWindows::Shown(FXWindow& window) {
    // The main window runs the logins at its first showing itself, when they are still its own.
    if (qobject_cast<FXBrowserWindow*>(&window)) {
        mMainWindowShown = true;
        return;
    }
    // Without accounts there is nothing to log in; the main window then offers to make one.
    if (!mSession.Accounts().Accounts().isEmpty() && ClaimLogins())
        StartAutomaticLogins(window, mSession);
}

void FXStartUpWindows::ShowMainWindowWhenNoneIsLeft() {
    if (mMainWindowShown || AppServices::Quitting() || FXActivation::FrontWindow())
        return;
    mShowMainWindow();
}
