/*
 * Collects the user names through the account itself: the requests hand nothing back here, and the
 * names are read from the account's server object at the end. Run only wraps FetchUserNames to
 * pass its failures on.
 */
#include "FXNewAccountGetUsersThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "rpc/FXAccountRequests.h"

FXNewAccountGetUsersThread::FXNewAccountGetUsersThread(std::shared_ptr<FXAccount> account)
    : mAccount(std::move(account)) {}

QStringList FXNewAccountGetUsersThread::Run() {
    try {
        return FetchUserNames();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QStringList FXNewAccountGetUsersThread::FetchUserNames() {
    if (!mAccount) {
        AppServices::Log(
            QStringLiteral("Account reference passed to FXNewAccountGetUsersThread was nil; happens "
                           "when the server is unreachable(?)"));
        return {};
    }
    // Must come first, as the two requests below need the session.
    FXAccountRequests(mAccount).RequestSession();
    FXAccountRequests(mAccount).GetUsers();
    FXAccountRequests(mAccount).GetAllGroups();
    const std::shared_ptr<FXServer> server = mAccount->Server();
    return server ? server->Users() : QStringList();
}
