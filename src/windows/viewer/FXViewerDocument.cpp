/*
 * Maps a page number that runs across the cover page and the attachments to a file and a page
 * within it, and decodes that page. AttachmentToPage, PageToAttachment and PageToFile walk the
 * attachments with the same running sum and must keep agreeing that a cover is page 0 and item 0.
 * Pages count from zero here, and from one in titles and error texts. A lone attachment takes
 * precedence over the fax and uses its file's own page numbers. No sums are stored, so the answers
 * follow the fax as its files come in.
 */
#include "FXViewerDocument.h"

#include "base/AppServices.h"
#include "base/FXExceptions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXTiffPicture.h"

FXViewerDocument::FXViewerDocument(std::shared_ptr<FXAttachment> attachment)
    : mAttachment(std::move(attachment)) {}

FXViewerDocument::FXViewerDocument(std::shared_ptr<FXFax> fax, std::shared_ptr<FXAccount> account,
                                   const QList<std::shared_ptr<FXObject>>& objects)
    : mAccount(std::move(account)), mFax(std::move(fax)) {
    // Objects that are no faxes are dropped, so positions count faxes only: in fax, other object,
    // fax, the second fax has position 1.
    for (const std::shared_ptr<FXObject>& object : objects)
        if (auto listed = std::dynamic_pointer_cast<FXFax>(object))
            mFullFaxList << listed;
}

int FXViewerDocument::FaxPosition() const {
    for (int index = 0; index < mFullFaxList.size(); ++index)
        if (mFullFaxList[index].get() == mFax.get())
            return index;
    return -1;
}

bool FXViewerDocument::StepToFax(int offset) {
    const int position = FaxPosition();
    const int target = position + offset;
    // The position needs its own test: a fax missing from the list gives -1, and an offset of 1
    // would make the target 0 and jump to the first fax.
    if (position < 0 || target < 0 || target >= mFullFaxList.size())
        return false;
    mFax = mFullFaxList[target];
    return true;
}

std::optional<QString> FXViewerDocument::Title() const {
    if (mAttachment)
        return mAttachment->Name();
    if (!mFax)
        return std::nullopt;
    QString title = mFax->Subject().isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject"))
                                              : mFax->Subject();
    const int position = FaxPosition();
    const int count = int(mFullFaxList.size());
    // The first of three faxes gets " (1/3)". The place is formatted before it is appended, so a
    // percent sign in the subject is not taken for a placeholder.
    if (count >= 2 && position >= 0)
        title += QStringLiteral(" (%1/%2)").arg(position + 1).arg(count);
    return title;
}

bool FXViewerDocument::HasCover() const {
    return mFax && !mFax->CoverPageFile().isEmpty();
}

int FXViewerDocument::PageCount() const {
    if (mAttachment)
        return mAttachment->PageCount();
    if (!mFax)
        return 0;
    // The retrieved files hold the pages, the cover page among them; the fax's own count, which a
    // queue gives without the cover page, stands only until they are in.
    const bool cover = HasCover();
    if (!cover && mFax->AttachmentCount() == 0)
        return mFax->PageCount();
    // A cover with attachments of 2 and 3 pages gives 1 + 2 + 3 = 6. A cover without attachments
    // gives 1, whatever the fax's own count says.
    int pages = cover ? 1 : 0;
    for (int index = 0; index < mFax->AttachmentCount(); ++index)
        pages += mFax->Attachment(index)->PageCount();
    return pages;
}

int FXViewerDocument::AttachmentToPage(int item) const {
    if (mAttachment || !mFax)
        return 0;
    const bool cover = HasCover();
    if (cover && item == 0)
        return 0;
    int number = cover ? 1 : 0;
    // number counts popup items and first counts pages. With a cover and attachments of 2 and 3
    // pages, item 1 starts at page 1 and item 2 at page 3.
    int first = number;
    for (int index = 0; index < mFax->AttachmentCount(); ++index, ++number) {
        if (number == item)
            return first;
        first += mFax->Attachment(index)->PageCount();
    }
    return -1;
}

int FXViewerDocument::PageToAttachment(int page) const {
    if (mAttachment || !mFax)
        return 0;
    const bool cover = HasCover();
    if (cover && page == 0)
        return 0;
    int number = cover ? 1 : 0;
    int first = number;
    for (int index = 0; index < mFax->AttachmentCount(); ++index, ++number) {
        const int pages = mFax->Attachment(index)->PageCount();
        // The range excludes its end, so an attachment without pages holds none and is passed
        // over. With a cover and attachments of 2 and 3 pages, page 2 is in item 1 and page 3 in
        // item 2.
        if (first <= page && page < first + pages)
            return number;
        first += pages;
    }
    return -1;
}

QString FXViewerDocument::PageToFile(int page, int& pageInFile) const {
    if (mAttachment) {
        // The page is not checked against the file here; LoadPage finds out when it selects the
        // image.
        pageInFile = page;
        return mAttachment->RenderedFile();
    }
    if (!mFax)
        return {};
    const bool cover = HasCover();
    if (cover && page == 0) {
        pageInFile = 0;
        return mFax->CoverPageFile();
    }
    int first = cover ? 1 : 0;
    for (int index = 0; index < mFax->AttachmentCount(); ++index) {
        const std::shared_ptr<FXAttachment> attachment = mFax->Attachment(index);
        if (first <= page && page < first + attachment->PageCount()) {
            // With a cover and attachments of 2 and 3 pages, page 4 is index 4 - 3 = 1 of the
            // second file. When no file is found, pageInFile is left as it was.
            pageInFile = page - first;
            return attachment->RenderedFile();
        }
        first += attachment->PageCount();
    }
    return {};
}

QImage FXViewerDocument::LoadPage(int page, bool fullDepth) const {
    int pageInFile = 0;
    const QString file = PageToFile(page, pageInFile);
    if (file.isEmpty())
        throw FXFileNotFoundException(QStringLiteral("No file holds page %1").arg(page + 1));
    // Every load opens the file anew: no reader outlives it.
    FXTiffPicture picture;
    if (!picture.Open(file)) {
        // The pages controller shows a fixed text for this exception, so the reader's own message
        // is kept in the log.
        AppServices::Log(QStringLiteral("TIFF error: ") + picture.LastErrorMessage());
        throw UnsupportedFormatException(picture.LastErrorMessage());
    }
    if (!picture.SetImageIndex(pageInFile, true))
        throw UnsupportedFormatException(QStringLiteral("The file has no page %1").arg(pageInFile + 1));
    return picture.ReadAsPicture(fullDepth);
}
