#include "FXComposerWindow.h"

#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/pageview/FXPicturePane.h"

void FXComposerWindow::Attach(const QString& /*file*/) {}

void FXComposerWindow::LoadSelectedPage() {}

void FXComposerWindow::OpenPreview() {}

void FXComposerWindow::SetMode(int mode) {
    mViewPane->SetMode(mode);
}

void FXComposerWindow::SetPasteNum(int number) {
    mViewPane->SetPasteNum(number);
}

void FXComposerWindow::SetPasteTool(const std::shared_ptr<FXAnnotationTool>& /*tool*/) {}

void FXComposerWindow::AnnotationPaletteClosed() {
    mAnnotationPalette = nullptr;
}
