#include "FXFileThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXProgressMonitor.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "platform/RunLock.h"
#include "rpc/FXAccountRequests.h"

FXFileThread::FXFileThread(std::shared_ptr<FXAccount> account, QList<std::shared_ptr<FXIncomingFax>> faxes,
                           std::shared_ptr<FXLocalIncomingFolder> userFolder,
                           FXProgressMonitor* progressMonitor, const FXSessionContext& session)
    : mAccount(std::move(account)), mFaxes(std::move(faxes)), mUserFolder(std::move(userFolder)),
      mMonitor(progressMonitor), mSession(session) {}

void FXFileThread::Run() {
    try {
        mMonitor->SetProgressAnimated(true);
        mMonitor->SetProgressMessage(AppServices::LocalizedString(QStringLiteral("FileProgress")));
        try {
            FileFaxes();
        } catch (...) {
            SaveAfterFailure();
            throw;
        }
        mUserFolder->Save();
        StopProgress();
    } catch (...) {
        StopProgress();
        ExceptionExtensions::Cascade();
    }
}

void FXFileThread::FileFaxes() {
    FXAccountRequests requests(mAccount, mSession);
    for (const std::shared_ptr<FXIncomingFax>& fax : mFaxes) {
        if (!fax->Cached())
            requests.GetFax(fax, nullptr);
        fax->CopyTo(mUserFolder);
        platform::Yield();
    }
}

void FXFileThread::SaveAfterFailure() {
    try {
        mUserFolder->Save();
    } catch (...) {
        AppServices::Log(QStringLiteral("The index of the folder %1 could not be saved after a failed filing")
                             .arg(mUserFolder->Folder()),
                         ExceptionExtensions::ForLog(std::current_exception()));
    }
}

void FXFileThread::StopProgress() {
    mMonitor->SetProgressMessage(QString());
    mMonitor->SetProgressAnimated(false);
}
