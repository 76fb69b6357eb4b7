/*
 * Sets up and tears down the report window. The constructor settles the report type from the
 * folder's class and then builds in a fixed order: the controls exist before Layout sizes the
 * window around them, and the menu handlers are bound last.
 */
#include "FXReporterWindow.h"

#include "FXReportGenerator.h"
#include "actions/FXExportAction.h"
#include "base/AppServices.h"
#include "model/FXFolder.h"
#include "model/FXMonitored.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingQueue.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

FXReporterWindow::FXReporterWindow(std::shared_ptr<FXFolder> folder, const FXSessionContext& session,
                                   FXViewerPrinter::PageSetupSource pageSetup,
                                   FXViewerPrinter::PrintDialog dialog)
    : mSession(session), mFolder(std::move(folder)), mPageSetup(std::move(pageSetup)),
      mPrintDialog(dialog ? std::move(dialog) : FXViewerPrinter::ShowPrintDialog) {
    // A folder of neither class leaves mType at Other, for which the generator has no columns and
    // Localize sets no window title.
    if (std::dynamic_pointer_cast<FXIncomingQueue>(mFolder))
        mType = Incoming;
    else if (std::dynamic_pointer_cast<FXOutgoingQueue>(mFolder))
        mType = Outgoing;
    SetName(QStringLiteral("FXReporterWindow"));
    CreatePreview(false);
    mExportAction = std::make_unique<FXExportAction>(this);
    CreateControls0();
    Layout();
    AddMenuHandlers();
}

FXReporterWindow::~FXReporterWindow() {
    // A window deleted without closing still hears the application.
    if (FXMonitored* application = AppServices::Application(); application && mOpened)
        application->RemoveMonitor(this);
}

void FXReporterWindow::Layout() {
    SetMenuBar(FXMenuBar::Instance());
    SetContentSize(575, 520);
    // The menu bar's height is added to the minimum so that the controls keep their 400: a bar 22
    // high gives 422, no bar gives 400.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(575, 400 + bar);
    setMaximumSize(32000, 32000);
}

QString FXReporterWindow::TitleFieldText() const {
    return mTitleField->Text();
}

FXMenuItem* FXReporterWindow::MenuEntry(const QString& name) const {
    return MenuBar() ? MenuBar()->Find(name) : nullptr;
}
