#include "FXNewAccountAction.h"

#include "base/ExceptionExtensions.h"
#include "ui/setup/FXServerLookupWindow.h"

#include <algorithm>

namespace {

// The window and the windows that hang from it, each before its own: the new-account window of a
// lookup, an alert of either.
void AddOpenWindows(QWidget& window, QList<QWidget*>& windows) {
    windows << &window;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* step = qobject_cast<FXWindow*>(child);
        if (child->isWindow() && child->isVisible() && !(step && step->Closed()))
            AddOpenWindows(*child, windows);
    }
}

} // namespace

void FXNewAccountAction::Event_Perform() {
    try {
        if (mOpen && !mOpen->Closed()) {
            // A modal window comes last, above what it blocks and with the keyboard: typing lands
            // nowhere else. Each is activated in turn, so that the window manager hands the
            // keyboard back along them as they close, not to the window that was in front.
            QList<QWidget*> windows;
            AddOpenWindows(*mOpen, windows);
            std::stable_partition(windows.begin(), windows.end(),
                                  [](const QWidget* window) { return !window->isModal(); });
            for (QWidget* window : windows) {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->raise();
                window->activateWindow();
            }
            return;
        }
        auto* lookup = new FXServerLookupWindow(mSession);
        lookup->setAttribute(Qt::WA_DeleteOnClose);
        mOpen = lookup;
        lookup->show();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
