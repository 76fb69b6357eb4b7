#include "FXNewAccountAction.h"

#include "base/ExceptionExtensions.h"
#include "ui/setup/FXNewAccountWindow.h"
#include "ui/setup/FXServerLookupWindow.h"

namespace {

void ToFront(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

} // namespace

void FXNewAccountAction::Event_Perform() {
    try {
        if (mOpen && !mOpen->Closed()) {
            // The new-account window, modal within the lookup, comes last: above it, with the keyboard.
            ToFront(*mOpen);
            for (FXNewAccountWindow* step :
                 mOpen->findChildren<FXNewAccountWindow*>(Qt::FindDirectChildrenOnly)) {
                if (step->isVisible() && !step->Closed())
                    ToFront(*step);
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
