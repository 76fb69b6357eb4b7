/*
 * Sends the logout for one account while the progress display names its server. Two nested
 * handlers sort the failures: the inner one logs an FXCommandException and lets Run end normally,
 * the outer one passes the rest on to the caller.
 */
#include "FXLogoutThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "rpc/FXAccountRequests.h"

#include <QScopeGuard>

FXLogoutThread::FXLogoutThread(std::shared_ptr<FXAccount> account, FXProgressMonitor* progressMonitor)
    : mAccount(std::move(account)), mProgress(progressMonitor) {}

void FXLogoutThread::Run() {
    try {
        const auto resetProgress = qScopeGuard([this] { mProgress.Reset(); });
        try {
            if (!mAccount)
                throw NilObjectException(QStringLiteral("No account to log out"));
            // Needed only for the name in the message: without a server the name is empty and the
            // logout is still tried.
            const std::shared_ptr<FXServer> server = mAccount->Server();
            mProgress.SetMessage(AppServices::LocalizedString(QStringLiteral("LogoutLoggingOutOfServer"),
                                                              {server ? server->Name() : QString()}));
            mProgress.SetAnimated(true);
            FXAccountRequests(mAccount).Logout();
        } catch (const FXCommandException& error) {
            // The session expires on the server by itself; the account is offline all the same.
            AppServices::Log(QStringLiteral("The server was not told of the logout:"), error.Message());
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
