/*
 * Asks the server for the user's privileges, then answers from the user object the account holds,
 * so the request has to come first. A command failure turns into false with a log line, while
 * other exceptions reach the caller.
 */
#include "FXNewAccountGetPrivilegesThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "rpc/FXAccountRequests.h"

FXNewAccountGetPrivilegesThread::FXNewAccountGetPrivilegesThread(std::shared_ptr<FXAccount> account)
    : mAccount(std::move(account)) {}

bool FXNewAccountGetPrivilegesThread::Run() {
    try {
        try {
            FXAccountRequests(mAccount).GetUserPrivileges();
            const std::shared_ptr<FXUser> user = mAccount->User();
            // No user after the request counts as not allowed.
            return user && user->AllowAutomaticLogin();
        } catch (const FXCommandException& error) {
            AppServices::Log(
                QStringLiteral("The user's privileges could not be read; no automatic login is offered:"),
                error.Message());
            return false;
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
