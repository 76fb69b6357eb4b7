#include "FXComposerWindow.h"

#include "ui/pageview/FXPicturePane.h"

void FXComposerWindow::SetViewMessage(const QString& message) {
    mViewPane->SetMessage(message);
}
