/*
 * Holds the number of the page in view and makes the popups, the picture pane and the arrow
 * buttons follow it. A request to view an attachment or page sets mPage, selects the matching
 * popup rows and starts the loader; LoadSelectedPage reads whichever page mPage names when it is
 * called. Requests made while the busy callback answers true are dropped, not queued. The document
 * does all the page arithmetic, so popup rows must keep the order in which it numbers items and
 * pages.
 */
#include "FXViewerPagesController.h"

#include "FXViewerDocument.h"
#include "actions/FXViewerLoadThread.h"
#include "base/AppServices.h"
#include "base/FXExceptions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"

#include <QToolButton>

namespace {

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

} // namespace

FXViewerPagesController::FXViewerPagesController(FXWindow& window, const FXViewerDocument& document,
                                                 Controls controls, std::function<bool()> busy,
                                                 std::function<void()> enableTools)
    : mWindow(window), mDocument(document), mControls(controls), mBusy(std::move(busy)),
      mEnableTools(std::move(enableTools)) {}

// Puts the popups and mPage back to the start together, so that they agree. It loads nothing
// itself.
void FXViewerPagesController::Populate() {
    UpdateAttachmentsPopup(true);
    UpdatePagesPopup(true);
    mPage = 0;
}

void FXViewerPagesController::Localize() {
    // Rebuilding the rows fetches their texts again; without a reset the selection stays, and
    // mPage and the picture are not touched.
    UpdateAttachmentsPopup(false);
    UpdatePagesPopup(false);
}

void FXViewerPagesController::LoadSelectedPage() {
    mWindow.SetProgressAnimated(true);
    mWindow.SetProgressMessage(Text("ViewerLoadingMessage"));
    // Set by the two expected failures and shown only once the progress display is cleared. mPage
    // keeps its value even when the load fails.
    QString failure;
    try {
        mControls.pane.SetImage(mDocument.LoadPage(mPage, false));
    } catch (const FXFileNotFoundException&) {
        failure = Text("ViewerFileNotFoundMessage");
    } catch (const UnsupportedFormatException&) {
        // A file that is no TIFF or a page that does not decode: damaged, or too little memory.
        failure = Text("ViewerNotEnoughMemoryMessage");
    } catch (...) {
        // The rethrow skips the clean-up below, so it is repeated here; otherwise the progress
        // animation would go on running.
        mEnableTools();
        mWindow.SetProgressAnimated(false);
        mWindow.SetProgressMessage({});
        throw;
    }
    // The tools follow the page shown before the failure, if any, so the user can step away.
    mEnableTools();
    mWindow.SetProgressAnimated(false);
    mWindow.SetProgressMessage({});
    if (!failure.isEmpty())
        ViewMessage(failure);
}

void FXViewerPagesController::ViewMessage(const QString& message) {
    // A fetch that ends after the window closed leaves it alone.
    if (mWindow.Closed())
        return;
    mControls.pane.SetMessage(message);
}

void FXViewerPagesController::UpdateAttachmentsPopup(bool reset) {
    FXPopupButton& popup = mControls.attachments;
    const std::shared_ptr<FXFax> fax = mDocument.Fax();
    // Read before the rows are removed, so the selection can be restored afterwards.
    const int selected = popup.SelectedRow();
    popup.RemoveAllRows();
    // The cover must be the first row, because the document counts it as item 0 and the
    // attachments after it.
    if (fax && !fax->CoverPageFile().isEmpty())
        popup.AddRow(Text("ViewerCoverPage"));
    if (const std::shared_ptr<FXAttachment> attachment = mDocument.Attachment())
        popup.AddRow(attachment->Name());
    else if (fax)
        for (int index = 0; index < fax->AttachmentCount(); ++index)
            popup.AddRow(fax->Attachment(index)->Name());
    const int count = popup.RowCount();
    // A selection past the new end falls back to the first row: row 3 of a popup that now has 2
    // rows becomes row 0.
    popup.SetSelectedRow(reset || selected >= count ? 0 : selected);
    popup.SetCaptionToSelection(popup.Caption());
}

void FXViewerPagesController::UpdatePagesPopup(bool reset) {
    FXPopupButton& popup = mControls.pages;
    const int selected = popup.SelectedRow();
    popup.RemoveAllRows();
    const int count = mDocument.PageCount();
    // Captions count from 1 and rows from 0, so row 4 reads as page 5 and a row can be used
    // directly as a page index.
    for (int page = 1; page <= count; ++page)
        popup.AddRow(AppServices::LocalizedString(QStringLiteral("ViewerPage"), {QString::number(page)}));
    popup.SetSelectedRow(reset || selected >= count ? 0 : selected);
    popup.SetCaptionToSelection(popup.Caption());
}

void FXViewerPagesController::SelectPageInPopups() {
    // A popup without a selected row keeps its caption.
    mControls.attachments.SetSelectedRow(mDocument.PageToAttachment(mPage));
    mControls.attachments.SetCaptionToSelection(mControls.attachments.Caption());
    mControls.pages.SetSelectedRow(mPage);
    mControls.pages.SetCaptionToSelection(mControls.pages.Caption());
}

void FXViewerPagesController::LoadThroughLoader() {
    FXViewerLoadThread(&mWindow).Run();
}

void FXViewerPagesController::ViewAttachment(int item) {
    if (mBusy())
        return;
    // mPage must be set first, since SelectPageInPopups derives both selections from it.
    mPage = mDocument.AttachmentToPage(item);
    SelectPageInPopups();
    // An attachment without pages shares its first page with the next one. With attachments of 0
    // and 2 pages and no cover, item 0 gives page 0, which maps back to item 1; selecting the item
    // again keeps the user's choice.
    mControls.attachments.SetSelectedRow(item);
    mControls.attachments.SetCaptionToSelection(mControls.attachments.Caption());
    LoadThroughLoader();
}

void FXViewerPagesController::ViewPage(int page) {
    if (mBusy())
        return;
    // The page is taken as given; ViewNextPage and ViewPreviousPage check the range before they
    // call.
    mPage = page;
    SelectPageInPopups();
    LoadThroughLoader();
}

void FXViewerPagesController::ViewNextPage() {
    // On the last of 6 pages mPage is 5, and 6 < 6 fails, so nothing is loaded again.
    if (mPage + 1 < mDocument.PageCount())
        ViewPage(mPage + 1);
}

void FXViewerPagesController::ViewPreviousPage() {
    if (mPage > 0)
        ViewPage(mPage - 1);
}

void FXViewerPagesController::EnableTools(bool shown) {
    const int count = mDocument.PageCount();
    mControls.attachments.setEnabled(shown);
    mControls.pages.setEnabled(shown);
    // The arrows use the same limits as ViewNextPage and ViewPreviousPage. Of 3 pages, the first
    // enables only next, the second both and the last only previous; a single page enables
    // neither.
    mControls.next.setEnabled(shown && mPage + 1 < count);
    mControls.previous.setEnabled(shown && mPage > 0);
}
