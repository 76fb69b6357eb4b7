/*
 * Sends the requests one after another through a single FXAccountRequests, then fetches the queue
 * updates once for all of them. Progress is shown on the monitor throughout and cleared on both
 * ways out.
 */
#include "FXOutgoingFaxThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXProgressMonitor.h"
#include "platform/RunLock.h"
#include "rpc/FXAccountRequests.h"

FXOutgoingFaxThread::FXOutgoingFaxThread(std::shared_ptr<FXAccount> account,
                                         QList<std::shared_ptr<FXOutgoingFax>> faxes,
                                         FXProgressMonitor* monitor, Request request, QString progressKey,
                                         QString where)
    : mAccount(std::move(account)), mFaxes(std::move(faxes)), mMonitor(monitor), mRequest(std::move(request)),
      mProgressKey(std::move(progressKey)), mWhere(std::move(where)) {}

void FXOutgoingFaxThread::Run() {
    try {
        mMonitor->SetProgressAnimated(true);
        mMonitor->SetProgressMessage(AppServices::LocalizedString(mProgressKey));
        FXAccountRequests requests(mAccount);
        for (const auto& fax : mFaxes) {
            mRequest(requests, fax);
            platform::Yield();
        }
        // Reached only when every request succeeded. If the third of five raises, two have been
        // sent, the last two are not tried and this update is skipped.
        requests.GetQueueUpdates();
        StopProgress();
    } catch (...) {
        // Cleared before the error is passed on, so the monitor is reset however the next call
        // leaves the handler.
        StopProgress();
        ExceptionExtensions::CascadeAs(mWhere);
    }
}

void FXOutgoingFaxThread::StopProgress() {
    mMonitor->SetProgressMessage(QString());
    mMonitor->SetProgressAnimated(false);
}
