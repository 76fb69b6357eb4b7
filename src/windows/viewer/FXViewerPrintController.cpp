#include "FXViewerPrintController.h"

#include "FXViewerDocument.h"

FXViewerPrintController::FXViewerPrintController(QWidget& window, const FXViewerDocument& document)
    : mWindow(window), mDocument(document) {}

void FXViewerPrintController::SetFileDialogs(FXViewerPrinter::PrintDialog print,
                                             FXViewerSaver::SaveDialog save) {
    mPrintDialog = print ? std::move(print) : FXViewerPrinter::ShowPrintDialog;
    mSaveDialog = save ? std::move(save) : FXViewerSaver::ShowSaveDialog;
}

void FXViewerPrintController::DoPrint() const {
    // The dialog is a sheet of the window and goes with it, so the pages are read only while
    // the window, and the document it holds, stands.
    FXViewerPrinter(
        &mWindow, mDocument.PageCount(),
        [&document = mDocument](int page) { return document.LoadPage(page, true); }, mPrintDialog)
        .Print(FXViewerPrinter::PageSetup(mPageSetup));
}

void FXViewerPrintController::DoSave() const {
    const FXViewerSaver saver(&mWindow, mSaveDialog);
    if (const auto attachment = mDocument.Attachment())
        saver.Save(attachment);
    else if (const auto fax = mDocument.Fax())
        saver.Save(fax);
}
