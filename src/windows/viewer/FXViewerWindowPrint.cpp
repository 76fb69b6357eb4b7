#include "FXViewerWindow.h"

#include "FXViewerPrinter.h"
#include "FXViewerSaver.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"

void FXViewerWindow::ViewerSave_Action() {
    DoSave();
}

void FXViewerWindow::ViewerPrint_Action() {
    DoPrint();
}

void FXViewerWindow::DoPrint() {
    FXViewerPrinter(this, PageCount(), [this](int page) {
        return LoadPage(page, true);
    }).Print(FXViewerPrinter::PageSetup());
}

void FXViewerWindow::DoSave() {
    const FXViewerSaver saver(this);
    if (mAttachment)
        saver.Save(*mAttachment);
    else if (mFax)
        saver.Save(*mFax);
}
