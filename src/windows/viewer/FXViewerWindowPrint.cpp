#include "FXViewerWindow.h"

#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"

void FXViewerWindow::ViewerSave_Action() {
    DoSave();
}

void FXViewerWindow::ViewerPrint_Action() {
    DoPrint();
}

void FXViewerWindow::SetFileDialogs(FXViewerPrinter::PrintDialog print, FXViewerSaver::SaveDialog save) {
    mPrintDialog = print ? std::move(print) : FXViewerPrinter::ShowPrintDialog;
    mSaveDialog = save ? std::move(save) : FXViewerSaver::ShowSaveDialog;
}

void FXViewerWindow::DoPrint() {
    // The dialog is a sheet of the window and goes with it, so the pages are read only while
    // the window stands.
    FXViewerPrinter(
        this, PageCount(), [this](int page) { return LoadPage(page, true); }, mPrintDialog)
        .Print(FXViewerPrinter::PageSetup());
}

void FXViewerWindow::DoSave() {
    const FXViewerSaver saver(this, mSaveDialog);
    if (mAttachment)
        saver.Save(mAttachment);
    else if (mFax)
        saver.Save(mFax);
}
