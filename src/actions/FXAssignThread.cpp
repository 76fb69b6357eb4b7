/*
 * Sends one assignment to the server and then fetches the queue changes, with the window's
 * progress display on meanwhile. Run does both through one requests object and clears the progress
 * on either way out.
 */
#include "FXAssignThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXProgressMonitor.h"
#include "model/fax/FXIncomingFax.h"
#include "rpc/FXAccountRequests.h"

FXAssignThread::FXAssignThread(std::shared_ptr<FXAccount> account, std::shared_ptr<FXIncomingFax> fax,
                               QString sender, QString senderNumber, QString recipient, QString subject,
                               FXProgressMonitor* monitor)
    : mAccount(std::move(account)), mFax(std::move(fax)), mSender(std::move(sender)),
      mSenderNumber(std::move(senderNumber)), mRecipient(std::move(recipient)), mSubject(std::move(subject)),
      mMonitor(monitor) {}

void FXAssignThread::Run() {
    try {
        mMonitor->SetProgressAnimated(true);
        mMonitor->SetProgressMessage(AppServices::LocalizedString(QStringLiteral("AssignProgress")));
        FXAccountRequests requests(mAccount);
        requests.AssignFax(mFax, mSender, mSenderNumber, mRecipient, mSubject);
        // Comes after the assignment so that the update can show its effect; an exception from
        // AssignFax skips it.
        requests.GetQueueUpdates();
        StopProgress();
    } catch (...) {
        // Cleared before the failure is passed on, or the window would go on showing work that has
        // ended.
        StopProgress();
        ExceptionExtensions::Cascade();
    }
}

void FXAssignThread::StopProgress() {
    mMonitor->SetProgressMessage(QString());
    mMonitor->SetProgressAnimated(false);
}
