/*
 * Passes all the faxes to the server's block list in one request, with the window's progress
 * display on while it runs.
 */
#include "FXBlockThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXProgressMonitor.h"
#include "model/fax/FXIncomingFax.h"
#include "rpc/FXAccountRequests.h"

FXBlockThread::FXBlockThread(std::shared_ptr<FXAccount> account, QList<std::shared_ptr<FXIncomingFax>> faxes,
                             FXProgressMonitor* monitor)
    : mAccount(std::move(account)), mFaxes(std::move(faxes)), mMonitor(monitor) {}

void FXBlockThread::Run() {
    try {
        mMonitor->SetProgressAnimated(true);
        mMonitor->SetProgressMessage(AppServices::LocalizedString(QStringLiteral("BlockProgress")));
        FXAccountRequests(mAccount).BlockIncomingFaxNumbers(mFaxes);
        StopProgress();
    } catch (...) {
        // The progress goes before the failure is passed on, so the window does not keep showing a
        // blocking that has ended.
        StopProgress();
        ExceptionExtensions::Cascade();
    }
}

void FXBlockThread::StopProgress() {
    mMonitor->SetProgressMessage(QString());
    mMonitor->SetProgressAnimated(false);
}
