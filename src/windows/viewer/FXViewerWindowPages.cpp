/*
 * Maps between three numberings, the page in the whole fax, the row in the attachments popup and
 * the page within one file, and loads the page they lead to. All count from 0, and a cover page,
 * if there is one, takes page 0 and row 0. A single attachment in mAttachment overrides the fax.
 * Page changes set mPage first, bring both popups in line and then start the loader;
 * LoadSelectedPage reads mPage and puts the image or a message in the pane.
 */
#include "FXViewerWindow.h"

#include "actions/FXViewerLoadThread.h"
#include "base/AppServices.h"
#include "base/FXExceptions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXTiffPicture.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"

namespace {

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

} // namespace

int FXViewerWindow::PageCount() const {
    if (mAttachment)
        return mAttachment->PageCount();
    if (!mFax)
        return 0;
    // The retrieved files hold the pages, the cover page among them; the fax's own count, which a
    // queue gives without the cover page, stands only until they are in.
    const bool cover = !mFax->CoverPageFile().isEmpty();
    if (!cover && mFax->AttachmentCount() == 0)
        return mFax->PageCount();
    // A cover page counts as one page. With a cover and attachments of 2 and 3 pages the sum is 1
    // + 2 + 3 = 6.
    int pages = cover ? 1 : 0;
    for (int index = 0; index < mFax->AttachmentCount(); ++index)
        pages += mFax->Attachment(index)->PageCount();
    return pages;
}

// Gives the first page of a popup row, or -1 if no row has that number. With a cover and
// attachments of 2 and 3 pages, row 2 starts at page 1 + 2 = 3.
int FXViewerWindow::AttachmentToPage(int item) const {
    if (mAttachment || !mFax)
        return 0;
    const bool cover = !mFax->CoverPageFile().isEmpty();
    if (cover && item == 0)
        return 0;
    int number = cover ? 1 : 0;
    int first = number;
    for (int index = 0; index < mFax->AttachmentCount(); ++index, ++number) {
        if (number == item)
            return first;
        first += mFax->Attachment(index)->PageCount();
    }
    return -1;
}

// The reverse of AttachmentToPage. In the same fax page 4 lies in the range 3 to 5 and gives row
// 2; a page past the end gives -1.
int FXViewerWindow::PageToAttachment(int page) const {
    if (mAttachment || !mFax)
        return 0;
    const bool cover = !mFax->CoverPageFile().isEmpty();
    if (cover && page == 0)
        return 0;
    int number = cover ? 1 : 0;
    int first = number;
    for (int index = 0; index < mFax->AttachmentCount(); ++index, ++number) {
        const int pages = mFax->Attachment(index)->PageCount();
        if (first <= page && page < first + pages)
            return number;
        first += pages;
    }
    return -1;
}

// An empty result means no file holds the page, and pageInFile is then left untouched. With a
// cover and attachments of 2 and 3 pages, page 4 is page 4 - 3 = 1 of the second attachment's
// file.
QString FXViewerWindow::PageToFile(int page, int& pageInFile) const {
    if (mAttachment) {
        pageInFile = page;
        return mAttachment->RenderedFile();
    }
    if (!mFax)
        return {};
    const bool cover = !mFax->CoverPageFile().isEmpty();
    if (cover && page == 0) {
        pageInFile = 0;
        return mFax->CoverPageFile();
    }
    int first = cover ? 1 : 0;
    for (int index = 0; index < mFax->AttachmentCount(); ++index) {
        const std::shared_ptr<FXAttachment> attachment = mFax->Attachment(index);
        if (first <= page && page < first + attachment->PageCount()) {
            pageInFile = page - first;
            return attachment->RenderedFile();
        }
        first += attachment->PageCount();
    }
    return {};
}

// The two exception types matter to LoadSelectedPage, which turns each into its own message.
// Printing asks for full depth, the pane does not.
QImage FXViewerWindow::LoadPage(int page, bool fullDepth) const {
    int pageInFile = 0;
    const QString file = PageToFile(page, pageInFile);
    if (file.isEmpty())
        throw FXFileNotFoundException(QStringLiteral("No file holds page %1").arg(page + 1));
    // Every load opens the file anew: no reader outlives it.
    FXTiffPicture picture;
    if (!picture.Open(file)) {
        AppServices::Log(QStringLiteral("TIFF error: ") + picture.LastErrorMessage());
        throw UnsupportedFormatException(picture.LastErrorMessage());
    }
    if (!picture.SetImageIndex(pageInFile, true))
        throw UnsupportedFormatException(QStringLiteral("The file has no page %1").arg(pageInFile + 1));
    return picture.ReadAsPicture(fullDepth);
}

void FXViewerWindow::LoadSelectedPage() {
    SetProgressAnimated(true);
    SetProgressMessage(Text("ViewerLoadingMessage"));
    QString failure;
    try {
        mViewPane->SetImage(LoadPage(mPage, false));
    } catch (const FXFileNotFoundException&) {
        failure = Text("ViewerFileNotFoundMessage");
    } catch (const UnsupportedFormatException&) {
        // A file that is no TIFF or a page that does not decode: damaged, or too little memory.
        failure = Text("ViewerNotEnoughMemoryMessage");
    } catch (...) {
        // Other exceptions pass on to the caller, but the tools and the progress line are put back
        // first, or the window would go on showing a load in progress.
        ViewEnableTools();
        SetProgressAnimated(false);
        SetProgressMessage({});
        throw;
    }
    // The tools follow the page shown before the failure, if any, so the user can step away.
    ViewEnableTools();
    SetProgressAnimated(false);
    SetProgressMessage({});
    if (!failure.isEmpty())
        ViewMessage(failure);
}

void FXViewerWindow::UpdateAttachmentsPopup(bool reset) {
    const int selected = mAttachmentsPopup->SelectedRow();
    mAttachmentsPopup->RemoveAllRows();
    if (mFax && !mFax->CoverPageFile().isEmpty())
        mAttachmentsPopup->AddRow(Text("ViewerCoverPage"));
    if (mAttachment)
        mAttachmentsPopup->AddRow(mAttachment->Name());
    else if (mFax)
        for (int index = 0; index < mFax->AttachmentCount(); ++index)
            mAttachmentsPopup->AddRow(mFax->Attachment(index)->Name());
    const int count = mAttachmentsPopup->RowCount();
    // Without a reset the old row is kept if it still exists: row 4 falls back to 0 once only
    // three rows remain.
    mAttachmentsPopup->SetSelectedRow(reset || selected >= count ? 0 : selected);
    mAttachmentsPopup->SetCaptionToSelection(mAttachmentsPopup->Caption());
}

void FXViewerWindow::UpdatePagesPopup(bool reset) {
    const int selected = mPagesPopup->SelectedRow();
    mPagesPopup->RemoveAllRows();
    const int count = PageCount();
    // Labels count from 1 but rows from 0, so a row number can be used directly as mPage.
    for (int page = 1; page <= count; ++page)
        mPagesPopup->AddRow(
            AppServices::LocalizedString(QStringLiteral("ViewerPage"), {QString::number(page)}));
    mPagesPopup->SetSelectedRow(reset || selected >= count ? 0 : selected);
    mPagesPopup->SetCaptionToSelection(mPagesPopup->Caption());
}

void FXViewerWindow::SelectPageInPopups() {
    // A popup without a selected row keeps its caption.
    mAttachmentsPopup->SetSelectedRow(PageToAttachment(mPage));
    mAttachmentsPopup->SetCaptionToSelection(mAttachmentsPopup->Caption());
    mPagesPopup->SetSelectedRow(mPage);
    mPagesPopup->SetCaptionToSelection(mPagesPopup->Caption());
}

void FXViewerWindow::LoadThroughLoader() {
    // The loader is a temporary and is destroyed as soon as Run returns.
    FXViewerLoadThread(this).Run();
}

void FXViewerWindow::ViewerAttachmentsPopup_Action(int item) {
    if (mDownloading)
        return;
    // Always the item's first page, also when the page in view lies in it.
    mPage = AttachmentToPage(item);
    SelectPageInPopups();
    // The row is set again because the page alone may not identify it: an attachment with no pages
    // shares its first page with the one after it, and PageToAttachment would pick the later row.
    mAttachmentsPopup->SetSelectedRow(item);
    mAttachmentsPopup->SetCaptionToSelection(mAttachmentsPopup->Caption());
    LoadThroughLoader();
}

void FXViewerWindow::ViewerPagesPopup_Action(int item) {
    if (mDownloading)
        return;
    mPage = item;
    SelectPageInPopups();
    LoadThroughLoader();
}

void FXViewerWindow::ViewerPreviousPage_Action() {
    ViewPreviousPage();
}

void FXViewerWindow::ViewerNextPage_Action() {
    ViewNextPage();
}

// Repeats the limits that ViewEnableTools applies to the buttons, so a call from elsewhere cannot
// move mPage past the last page.
void FXViewerWindow::ViewNextPage() {
    if (mDownloading || mPage + 1 >= PageCount())
        return;
    ++mPage;
    SelectPageInPopups();
    LoadThroughLoader();
}

void FXViewerWindow::ViewPreviousPage() {
    if (mDownloading || mPage - 1 < 0)
        return;
    --mPage;
    SelectPageInPopups();
    LoadThroughLoader();
}
