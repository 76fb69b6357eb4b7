/*
 * Runs a viewer window from construction to close. Init builds the controls and then the
 * controllers bound to them, Open restores size and toolbar and registers the window as a monitor
 * of its fax, and Show fetches the content on a worker, after which Populate fills the popups and
 * loads the first page. mDownloading is the shared gate: it is set for the length of a fetch and
 * holds back a second fetch as well as page and fax steps. Changes to the fax arrive through
 * ModelChanged until the window unregisters.
 */
#include "FXViewerWindow.h"

#include "FXViewerCommandsController.h"
#include "FXViewerPagesController.h"
#include "FXViewerPrintController.h"
#include "FXViewerZoomController.h"
#include "actions/FXViewerDownloadThread.h"
#include "base/AppServices.h"
#include "model/FXPreferences.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"

#include <QToolButton>

namespace {

const QString kBounds = QStringLiteral("ViewerBounds");

} // namespace

FXViewerWindow::FXViewerWindow(const FXSessionContext& session, std::shared_ptr<FXAttachment> attachment)
    : mSession(session), mDocument(std::move(attachment)) {
    Init();
}

FXViewerWindow::FXViewerWindow(const FXSessionContext& session, std::shared_ptr<FXFax> fax,
                               std::shared_ptr<FXAccount> account)
    : mSession(session), mDocument(std::move(fax), std::move(account)) {
    Init();
}

FXViewerWindow::FXViewerWindow(const FXSessionContext& session,
                               const QList<std::shared_ptr<FXObject>>& objects, std::shared_ptr<FXFax> fax,
                               std::shared_ptr<FXAccount> account)
    : mSession(session), mDocument(std::move(fax), std::move(account), objects) {
    Init();
}

// Covers a window destroyed without being closed; after a close, Closing has already removed the
// monitor, so it is not removed twice.
FXViewerWindow::~FXViewerWindow() {
    if (Fax() && !Closed())
        Fax()->RemoveMonitor(this);
}

void FXViewerWindow::Init() {
    SetName(QStringLiteral("FXViewerWindow"));
    setWindowTitle(QStringLiteral("Viewer"));
    // The controls must exist before the controllers below, which are handed references made by
    // dereferencing these pointers.
    CreateControls0();
    Layout();
    MenuHandlers().Bind(QStringLiteral("MenuViewToolbar"), [this] {
        SetToolbarVisible(!ToolbarVisible());
        return true;
    });
    // Made before mCommands, which takes a reference to it. The members are declared in the same
    // order, so mCommands is also destroyed first.
    mFiles = std::make_unique<FXViewerPrintController>(*this, mDocument);
    mCommands = std::make_unique<FXViewerCommandsController>(*this, mSession, *mFiles);
    SetContextualHelpText(AppServices::LocalizedString(QStringLiteral("HelpViewer")));
    SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpViewerPath")));

    QFont small = font();
    small.setFamily(QStringLiteral("System"));
    small.setPixelSize(11);
    for (QWidget* control : std::initializer_list<QWidget*>{mAttachmentsPopup, mPagesPopup, mZoomPopup})
        control->setFont(small);
    mViewPane->SetHorizontalScrollBar(mHorizontalScrollBar);
    mViewPane->SetVerticalScrollBar(mVerticalScrollBar);

    // ViewEnableTools uses both mPages and mZoom, so this callback must not run before both have
    // been made.
    const auto enableTools = [this] {
        ViewEnableTools();
    };
    mPages = std::make_unique<FXViewerPagesController>(
        *this, mDocument,
        FXViewerPagesController::Controls{*mViewPane, *mAttachmentsPopup, *mPagesPopup, *mPreviousPage,
                                          *mNextPage},
        [this] { return mDownloading; }, enableTools);
    const QString zoom =
        Preferences() ? Preferences()->StringSetting(QStringLiteral("ViewerDefaultZoom")) : QString();
    mZoom = std::make_unique<FXViewerZoomController>(
        FXViewerZoomController::Controls{*mViewPane, *mVerticalScrollBar, *mHorizontalScrollBar, *mZoomPopup,
                                         *mZoomIn, *mZoomOut},
        zoom, enableTools);
    mZoom->ViewZoom();
}

void FXViewerWindow::Layout() {
    SetMenuBar(FXMenuBar::Instance());
    SetContentSize(590, 570);
    // Where the window has a menu widget, its height is added to the minimum so that 300 pixels
    // remain below it: a bar of 24 gives 324. Without one nothing is added.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(506, 300 + bar);
    setMaximumSize(32000, 32000);
}

void FXViewerWindow::Open() {
    SetToolbar(mToolbar);
    SetStatusBarMessage(mProgressText);
    SetStatusBarProgress(mProgressBar);
    QFont small = mProgressText->font();
    small.setFamily(QStringLiteral("System"));
    small.setPixelSize(11);
    mProgressText->setFont(small);
    SetProgressMessage({});
    SetProgressValue(0);
    if (FXMenuItem* item = MenuViewToolbar())
        item->SetChecked(true);
    // The setters write back the stored values, so an unknown mode text stays unknown.
    ApplyToolbarPreferences(QStringLiteral("Viewer"));
    LoadPreferredSize(kBounds);
    // A window on a single attachment has no fax and so follows none.
    if (Fax())
        Fax()->AppendMonitor(this);
    // Set after the stored size is applied: from here on Resized saves each new size.
    mOpened = true;
    EnableControls();
}

// Once a fetch has ended, a further Show fetches the content again.
void FXViewerWindow::Show() {
    show();
    raise();
    activateWindow();
    // A second Show while the content is fetched waits for that fetch to show its first page.
    if (!mDownloading)
        StartDownload();
}

// The worker's lambda shares ownership of the step, so the step lives as long as the work does.
// The flag goes up before the worker starts, so a Show or fax step made right afterwards already
// sees it.
void FXViewerWindow::StartDownload(std::function<void()> done) {
    auto step = Attachment() ? std::make_shared<FXViewerDownloadThread>(Account(), Attachment(), this)
                             : std::make_shared<FXViewerDownloadThread>(Account(), Fax(), this);
    mDownloading = true;
    StartWorker([step] { step->Run(); },
                [this, done](const std::exception_ptr& failure) {
                    // Cleared before done runs, so that done finds the window ready for steps
                    // again. done comes before Raise so that a failed fetch cannot skip it; a
                    // closed window skips done but still passes the failure on.
                    mDownloading = false;
                    if (done && !Closed())
                        done();
                    FXWorker::Raise(failure);
                });
}

void FXViewerWindow::Populate() {
    if (Closed())
        return;
    mPages->Populate();
    UpdateTitle();
    // Only a received fax that lies directly in an incoming queue is marked as viewed; with
    // another parent its state stays as it is.
    if (auto incoming = std::dynamic_pointer_cast<FXIncomingFax>(Fax()))
        if (std::dynamic_pointer_cast<FXIncomingQueue>(incoming->Parent()))
            incoming->SetViewed(true);
    // Filling the popups only resets to the first page; this load is what shows it.
    LoadSelectedPage();
}

void FXViewerWindow::LoadSelectedPage() {
    mPages->LoadSelectedPage();
}

void FXViewerWindow::ViewMessage(const QString& message) {
    mPages->ViewMessage(message);
}

int FXViewerWindow::Page() const {
    return mPages->Page();
}

void FXViewerWindow::SetFileDialogs(FXViewerPrinter::PrintDialog print, FXViewerSaver::SaveDialog save) {
    mFiles->SetFileDialogs(std::move(print), std::move(save));
}

void FXViewerWindow::SetPageSetupSource(FXViewerPrinter::PageSetupSource source) {
    mFiles->SetPageSetupSource(std::move(source));
}

// A change of "Subject" touches the title alone; any other hint refreshes the commands. The result
// is false in either case, also for a closed window.
bool FXViewerWindow::ModelChanged(FXObject* /*source*/, const QString& hint) {
    if (Closed())
        return false;
    if (hint == QStringLiteral("Subject"))
        UpdateTitle();
    else
        EnableControls();
    return false;
}

void FXViewerWindow::EnableControls() {
    mCommands->EnableControls();
}

void FXViewerWindow::EnableMenuItems() {
    mCommands->EnableMenuItems();
}

void FXViewerWindow::Resized() {
    // The sizes the window passes through while it is made are not the user's.
    if (!mOpened)
        return;
    SavePreferredSize(kBounds);
    mViewPane->Resized();
}

void FXViewerWindow::Closing() {
    if (Fax())
        Fax()->RemoveMonitor(this);
    mCommands->Close();
}

// Without a title from the document the present one stays, at first the "Viewer" set in Init.
void FXViewerWindow::UpdateTitle() {
    if (const std::optional<QString> title = mDocument.Title())
        setWindowTitle(*title);
}

void FXViewerWindow::ViewEnableTools() {
    const bool shown = !mViewPane->Image().isNull();
    mPages->EnableTools(shown);
    mZoom->EnableTools(shown);
    // Fax steps need a page shown, a list of at least two faxes and a known position in it. Of
    // three faxes, position 0 enables only next, 1 both and 2 only previous; a negative position
    // disables both.
    const int position = mDocument.FaxPosition();
    const int faxes = int(FullFaxList().size());
    const bool listed = shown && faxes >= 2 && position >= 0;
    const std::pair<QWidget*, bool> tools[] = {
        {mPreviousFax, listed && position > 0},
        {mNextFax, listed && position < faxes - 1},
        {mRotateLeft, shown},
        {mRotateRight, shown},
        {mRotate180, shown},
    };
    for (const auto& [control, enabled] : tools)
        control->setEnabled(enabled);
}

void FXViewerWindow::StepToFax(int offset) {
    if (mDownloading)
        return;
    // Taken before the document moves on, since Fax() then answers with the new fax and the old
    // one could no longer be unregistered.
    const std::shared_ptr<FXFax> left = Fax();
    // When there is no fax at that offset, monitor, title and content all stay untouched.
    if (!mDocument.StepToFax(offset))
        return;
    if (left)
        left->RemoveMonitor(this);
    UpdateTitle();
    // While the new fax is fetched the window follows no fax; afterwards the commands follow
    // the new one at once, not only at its next change.
    StartDownload([this] {
        // StartDownload skips this for a closed window, so one closed during the fetch is not
        // registered again after Closing.
        if (Fax())
            Fax()->AppendMonitor(this);
        EnableControls();
    });
}
