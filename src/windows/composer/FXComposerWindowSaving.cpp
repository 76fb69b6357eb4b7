#include "FXComposerWindow.h"

bool FXComposerWindow::SaveToPendingFaxes() {
    return true;
}
