/*
 * Runs one upload between setting and clearing the monitor's progress. A command failure is logged
 * and ends Run normally, other exceptions go on to the caller, and only a completed upload reaches
 * the alert.
 */
#include "FXPutAddressBookThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/FXProgressMonitor.h"
#include "model/FXServer.h"
#include "rpc/FXAccountRequests.h"

// The monitor and the session are not owned; both must outlive Run.
FXPutAddressBookThread::FXPutAddressBookThread(std::shared_ptr<FXAccount> account, FXProgressMonitor* monitor,
                                               const FXSessionContext& session)
    : mAccount(std::move(account)), mMonitor(monitor), mSession(session) {}

void FXPutAddressBookThread::Run() {
    try {
        mMonitor->SetProgressMessage(AppServices::LocalizedString(QStringLiteral("UploadingAddressBook"),
                                                                  {mAccount->Server()->Name()}));
        mMonitor->SetProgressAnimated(true);
        try {
            FXAccountRequests(mAccount, mSession).PutClientAddressBook();
        } catch (const FXCommandException&) {
            // The user is not told, as before; the log keeps why nothing was published.
            StopProgress();
            AppServices::Log(QStringLiteral("The address book was not published"),
                             ExceptionExtensions::ForLog(std::current_exception()));
            return;
        }
        // Cleared before the alert, so that the window does not go on showing an upload while the
        // message is up.
        StopProgress();
        AppServices::Alert(QStringLiteral("Publish completed successfully!"));
    } catch (...) {
        // May follow a StopProgress that already ran, when the alert raises; it then just sets the
        // same idle values again.
        StopProgress();
        ExceptionExtensions::Cascade();
    }
}

void FXPutAddressBookThread::StopProgress() {
    mMonitor->SetProgressAnimated(false);
    mMonitor->SetProgressMessage(QString());
}
