#include "FXComposerWindow.h"

#include <QEvent>

void FXComposerWindow::Localize() {
    FXWindow::Localize();
}

void FXComposerWindow::SetToolbarMode(int mode) {
    FXWindow::SetToolbarMode(mode);
}

void FXComposerWindow::SetToolbarSmallSize(bool value) {
    FXWindow::SetToolbarSmallSize(value);
}

void FXComposerWindow::SetToolbarVisible(bool value) {
    FXWindow::SetToolbarVisible(value);
}

void FXComposerWindow::OpenChrome() {}

void FXComposerWindow::Resized() {}

void FXComposerWindow::moveEvent(QMoveEvent* event) {
    FXWindow::moveEvent(event);
}
