#include "FXNewAccountAction.h"

#include "base/ExceptionExtensions.h"
#include "ui/setup/FXServerLookupWindow.h"

void FXNewAccountAction::Event_Perform() {
    try {
        auto* lookup = new FXServerLookupWindow(mSession);
        lookup->setAttribute(Qt::WA_DeleteOnClose);
        lookup->show();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
