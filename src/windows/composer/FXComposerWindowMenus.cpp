#include "FXComposerWindow.h"

void FXComposerWindow::AddMenuHandlers() {}

void FXComposerWindow::EnableMenuItems() {}
