#include "FXComposerWindow.h"

bool FXComposerWindow::Sendable() const {
    return false;
}

void FXComposerWindow::ApplyChanges() {}
