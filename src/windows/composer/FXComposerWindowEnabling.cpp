#include "FXComposerWindow.h"

void FXComposerWindow::EnableControls() {}

void FXComposerWindow::SetSending(bool sending) {
    mSending = sending;
    EnableControls();
}
