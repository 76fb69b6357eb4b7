/*
 * Chooses what the preview pane shows for the current selection: a page, or a message that says
 * why there is none. RefreshPreview decides; a remote fax without a preview file goes through
 * FetchPreview to a worker thread, whose end is queued back to PreviewFetched on the window's
 * thread. mPreviewFetching spans that round trip and keeps it to one fetch at a time.
 */
#include "FXBrowserWindow.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXTiffPicture.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "ui/pageview/FXPicturePane.h"

#include <QFileInfo>
#include <QMetaObject>

namespace {

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

} // namespace

void FXBrowserWindow::ItemRefreshTimer_Action() {
    RefreshPreview();
}

void FXBrowserWindow::RefreshPreview() {
    if (mPreviewPane->isHidden()) {
        mPreviewPane->SetImage({});
        return;
    }
    if (mSelectedItems.size() != 1) {
        ShowPreviewMessage(mSelectedItems.isEmpty() ? "ViewerNoSelectionMessage"
                                                    : "ViewerMultipleSelectionMessage");
        return;
    }
    // A selected item that is no fax gives null here and reads as no selection.
    const auto fax = std::dynamic_pointer_cast<FXFax>(mSelectedItems.first());
    if (!fax || fax->mMarkedForDeletion) {
        ShowPreviewMessage("ViewerNoSelectionMessage");
        return;
    }
    // Tested before the fetch below, so the preview of a confidential remote fax is not even
    // requested.
    const auto outgoing = std::dynamic_pointer_cast<FXOutgoingFax>(fax);
    if (fax->Remote() && outgoing && outgoing->Confidential()) {
        ShowPreviewMessage("ViewerPrivateFaxMessage");
        return;
    }
    if (fax->Remote() && fax->PreviewFile().isEmpty()) {
        ShowPreviewMessage("ViewerLoadingMessage");
        FetchPreview(fax);
        return;
    }
    // A local fax shows the rendered file of its first attachment; with no attachment the path
    // stays empty, which ends in the no-preview message.
    QString file = fax->PreviewFile();
    if (!fax->Remote())
        file = fax->AttachmentCount() > 0 ? fax->Attachment(0)->RenderedFile() : QString();
    ShowPreviewPage(*fax, file);
}

void FXBrowserWindow::FetchPreview(const std::shared_ptr<FXFax>& fax) {
    // One fetch at a time; the fetch under way looks at the selection again when it ends.
    if (mPreviewFetching)
        return;
    mPreviewFetching = true;
    // The worker keeps the account selected now, even if the selection moves to another one during
    // the fetch.
    const std::shared_ptr<FXAccount> account = mSelectedAccount;
    // Shared by the work, which fills it, and the end handler, which reads it once the work is
    // over.
    auto failure = std::make_shared<std::exception_ptr>();
    mPreviewWorker = std::make_unique<platform::WorkerThread>([account, fax, failure] {
        try {
            if (!account)
                throw NilObjectException(QStringLiteral("The previewed fax has no account"));
            FXAccountRequests(account).GetFaxPreview(fax);
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    mPreviewWorker->SetEndHandler([this, fax, failure] {
        QMetaObject::invokeMethod(
            this, [this, fax, failure] { Guard([&] { PreviewFetched(fax, *failure); }); },
            Qt::QueuedConnection);
    });
    mPreviewWorker->Start();
}

void FXBrowserWindow::PreviewFetched(const std::shared_ptr<FXFax>& fax, const std::exception_ptr& failure) {
    // Cleared before anything else: RefreshPreview below may need to start the next fetch, which
    // FetchPreview refuses while this is set.
    mPreviewFetching = false;
    // When the selection moved on meanwhile, the result is not shown and RefreshPreview serves the
    // new selection. When it did not, the outcome is shown directly: RefreshPreview would find the
    // file still missing after a failure and fetch again without end.
    const bool shown = mSelectedItems.size() == 1 && mSelectedItems.first() == fax;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            AppServices::Log(QStringLiteral("The fax preview could not be fetched"),
                             QString::fromUtf8(error.what()));
        }
        if (shown)
            ShowPreviewMessage("ViewerNoPreviewMessage");
        else
            RefreshPreview();
        return;
    }
    if (shown)
        ShowPreviewPage(*fax, fax->PreviewFile());
    else
        RefreshPreview();
}

void FXBrowserWindow::ShowPreviewPage(FXFax& fax, const QString& file) {
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        ShowPreviewMessage("ViewerNoPreviewMessage");
        return;
    }
    ShowPreviewMessage("ViewerLoadingMessage");
    FXTiffPicture picture;
    if (!picture.Open(file)) {
        AppServices::Log(QStringLiteral("TIFF error: ") + picture.LastErrorMessage());
        ShowPreviewMessage("ViewerNotEnoughMemoryMessage");
        return;
    }
    mPreviewPane->SetImage(picture.ReadAsPicture(false));
    // Reached only after the page was opened, so a fax that could not be shown is not marked as
    // viewed; nor is one outside an incoming queue.
    if (auto* incoming = dynamic_cast<FXIncomingFax*>(&fax);
        incoming && dynamic_cast<FXIncomingQueue*>(fax.Parent().get()))
        incoming->SetViewed(true);
}

void FXBrowserWindow::ShowPreviewMessage(const char* key) {
    mPreviewPane->SetImage({});
    mPreviewPane->SetMessage(Text(key));
}
