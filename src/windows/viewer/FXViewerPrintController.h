#pragma once

#include "FXViewerPrinter.h"
#include "FXViewerSaver.h"

class FXViewerDocument;
class QWidget;

// The viewer's print and save commands on the document in view: its pages printed through
// FXViewerPrinter, its page files saved through FXViewerSaver, each asked for over a dialog of
// the window, the desktop's unless set.
class FXViewerPrintController {
public:
    FXViewerPrintController(QWidget& window, const FXViewerDocument& document);

    // Tests answer the dialogs; none sets back the desktop's.
    void SetFileDialogs(FXViewerPrinter::PrintDialog print, FXViewerSaver::SaveDialog save);
    // The page setup the pages print with; the printer's default without one.
    void SetPageSetupSource(FXViewerPrinter::PageSetupSource source) { mPageSetup = std::move(source); }
    // Prints the pages the user chooses, each read afresh from its file.
    void DoPrint() const;
    // Copies the page files to the place the user chooses.
    void DoSave() const;

private:
    QWidget& mWindow;
    const FXViewerDocument& mDocument;
    FXViewerPrinter::PrintDialog mPrintDialog = FXViewerPrinter::ShowPrintDialog;
    FXViewerSaver::SaveDialog mSaveDialog = FXViewerSaver::ShowSaveDialog;
    FXViewerPrinter::PageSetupSource mPageSetup;
};
