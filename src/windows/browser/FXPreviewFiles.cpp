/*
 * Answers which file holds a fax's first page and, for a remote fax that has none yet, has it
 * fetched. Find starts Fetch if needed and queues the caller in mWaiting; Ended, run once the
 * worker is done, calls the queued callers back. An entry in mWaiting is also the mark that a
 * fetch is under way.
 */
#include "FXPreviewFiles.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "rpc/FXAccountRequests.h"
#include "ui/base/FXWindow.h"

#include <QFileInfo>

FXPreviewFiles::Page FXPreviewFiles::Find(const std::shared_ptr<FXAccount>& account,
                                          const std::shared_ptr<FXFax>& fax, QObject* context,
                                          Fetched fetched) {
    QString file;
    if (fax->Remote()) {
        // Without an account or a window no fetch starts, and the empty path ends as None below.
        if (!mWaiting.contains(fax.get()) && fax->PreviewFile().isEmpty() && account && mWindow)
            Fetch(account, fax);
        // The fetch writes PreviewFile on its worker: it is read again only once the fetch ended.
        if (mWaiting.contains(fax.get())) {
            mWaiting[fax.get()].append({context, std::move(fetched)});
            return {State::Fetching, {}};
        }
        file = fax->PreviewFile();
    } else if (fax->AttachmentCount() > 0) {
        file = fax->Attachment(0)->RenderedFile();
    }
    if (file.isEmpty() || !QFileInfo::exists(file))
        return {State::None, {}};
    return {State::Ready, file};
}

void FXPreviewFiles::Fetch(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax) {
    // The entry must exist before Find looks again, or the caller would not be queued.
    mWaiting.insert(fax.get(), {});
    // The work holds the fax, so the key stays that fax until the fetch has ended.
    mWindow->StartWorker(
        [account, fax, &session = mSession] { FXAccountRequests(account, session).GetFaxPreview(fax); },
        [this, fax](std::exception_ptr failure) { Ended(fax.get(), failure); });
}

void FXPreviewFiles::Ended(const FXFax* fax, const std::exception_ptr& failure) {
    // Taken out before the callbacks run: one that calls Find again must not join the fetch that
    // has just ended.
    const QList<Waiter> waiters = mWaiting.take(fax);
    if (failure)
        AppServices::Log(QStringLiteral("The preview of fax %1 could not be fetched").arg(fax->ID().Text()),
                         ExceptionExtensions::ForLog(failure));
    for (const Waiter& waiter : waiters) {
        if (waiter.context)
            waiter.fetched(!failure);
    }
}
