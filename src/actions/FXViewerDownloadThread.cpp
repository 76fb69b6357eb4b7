/*
 * Prepares a viewer's content in one pass of Run, for a single attachment or a whole fax,
 * depending on the constructor used. For a fax the order matters: the download comes first, since
 * naming and counting walk the attachment list, and the viewer is filled last. mWindow and mViewer
 * point at the same object, the first used for progress, the second for pages and messages, which
 * are set through UiThread::Call.
 */
#include "FXViewerDownloadThread.h"

#include "FXViewerTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXTiffPicture.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "ui/base/FXWindow.h"

namespace {
// A null window fails the cast too. The exception leaves the constructor, so Run can use mViewer
// unchecked.
FXViewerTarget* ViewerOf(FXWindow* window) {
    auto* viewer = dynamic_cast<FXViewerTarget*>(window);
    if (!viewer)
        throw IllegalCastException(QStringLiteral("The window to fill is no fax viewer"));
    return viewer;
}
} // namespace

FXViewerDownloadThread::FXViewerDownloadThread(std::shared_ptr<FXAccount> account,
                                               std::shared_ptr<FXAttachment> attachment, FXWindow* window)
    : mAccount(std::move(account)), mAttachment(std::move(attachment)), mWindow(window),
      mViewer(ViewerOf(window)) {}

FXViewerDownloadThread::FXViewerDownloadThread(std::shared_ptr<FXAccount> account, std::shared_ptr<FXFax> fax,
                                               FXWindow* window)
    : mAccount(std::move(account)), mFax(std::move(fax)), mWindow(window), mViewer(ViewerOf(window)) {}

void FXViewerDownloadThread::Run() {
    try {
        mWindow->SetProgressAnimated(true);
        if (mAttachment) {
            if (mAttachment->PageCount() == 0)
                CountPages(*mAttachment);
        } else {
            // Download has already stopped the progress and put its message in the viewer, so
            // Populate must not follow.
            if (!Download())
                return;
            NameAttachments();
            CountFaxPages();
        }
        platform::UiThread::Call([this] { mViewer->Populate(); });
        StopProgress();
    } catch (...) {
        StopProgress();
        ExceptionExtensions::Cascade();
    }
}

bool FXViewerDownloadThread::Download() {
    // A fax with a cover page or an attachment was retrieved already.
    if (!mFax->Remote() || !mFax->CoverPageFile().isEmpty() || mFax->AttachmentCount() > 0)
        return true;
    mWindow->SetProgressMessage(AppServices::LocalizedString(QStringLiteral("ViewerDownloadingFaxStatus")));
    try {
        // Only a command failure becomes a message in the viewer; other exceptions go up to the
        // catch in Run.
        FXAccountRequests(mAccount).GetFax(mFax, mWindow);
    } catch (const FXCommandException& failure) {
        StopProgress();
        const QString message = failure.Message();
        // The text is captured by reference, so this relies on Call returning only after the
        // lambda has run.
        platform::UiThread::Call([this, &message] { mViewer->ViewMessage(message); });
        return false;
    }
    mWindow->SetProgressMessage(QString());
    mWindow->SetProgressAnimated(true);
    return true;
}

void FXViewerDownloadThread::NameAttachments() {
    // Numbers follow list positions, not the count of unnamed attachments.
    for (int index = 0; index < mFax->AttachmentCount(); ++index) {
        const std::shared_ptr<FXAttachment> attachment = mFax->Attachment(index);
        // In a list of one named and then two unnamed attachments, the unnamed ones get the
        // numbers 2 and 3.
        if (attachment->Name().isEmpty())
            attachment->SetName(AppServices::LocalizedString(QStringLiteral("FilenameAttachment"),
                                                             {QString::number(index + 1)}));
        platform::Yield();
    }
}

void FXViewerDownloadThread::CountFaxPages() {
    // Each file is counted, as the viewer pages through them; the fax keeps a count it has.
    int pages = mFax->CoverPageFile().isEmpty() ? 0 : 1;
    for (int index = 0; index < mFax->AttachmentCount(); ++index) {
        FXAttachment& attachment = *mFax->Attachment(index);
        if (attachment.PageCount() == 0)
            CountPages(attachment);
        // A cover page and attachments of 3 and 2 pages give 6; an attachment that could not be
        // counted adds 0.
        pages += attachment.PageCount();
        platform::Yield();
    }
    if (mFax->PageCount() == 0)
        mFax->SetPageCount(pages);
}

// Both callers pass an attachment whose count is 0. It stays 0 without a rendered file or when the
// file does not open, so a later run tries again.
void FXViewerDownloadThread::CountPages(FXAttachment& attachment) {
    if (attachment.RenderedFile().isEmpty())
        return;
    FXTiffPicture picture;
    if (picture.Open(attachment.RenderedFile()))
        attachment.SetPageCount(picture.ImageCount());
    else
        AppServices::Log(QStringLiteral("TIFF error: ") + picture.LastErrorMessage());
}

void FXViewerDownloadThread::StopProgress() {
    mWindow->SetProgressMessage(QString());
    mWindow->SetProgressAnimated(false);
}
