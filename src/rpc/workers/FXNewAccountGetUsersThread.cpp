#include "FXNewAccountGetUsersThread.h"

#include "FXNewAccountControls.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"

FXNewAccountGetUsersThread::FXNewAccountGetUsersThread(std::shared_ptr<FXAccount> account,
                                                       FXNewAccountControls* newAccountWindow)
    : mAccount(std::move(account)), mWindow(newAccountWindow) {}

void FXNewAccountGetUsersThread::Run() {
    try {
        try {
            FillUserList();
        } catch (...) {
            platform::UiThread::Call([this] { mWindow->SetChasingArrowsVisible(false); });
            throw;
        }
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXNewAccountGetUsersThread.Run"));
    }
}

void FXNewAccountGetUsersThread::FillUserList() {
    if (mAccount) {
        FXAccountRequests(mAccount).RequestSession();
        FXAccountRequests(mAccount).GetUsers();
        FXAccountRequests(mAccount).GetAllGroups();
        if (const std::shared_ptr<FXServer> server = mAccount->Server()) {
            const QStringList users = server->Users();
            platform::UiThread::Call([this, &users] {
                for (const QString& name : users)
                    mWindow->AddUserRow(name);
            });
        }
    } else {
        AppServices::Log(
            QStringLiteral("Account reference passed to FXNewAccountGetUsersThread was nil; happens "
                           "when the server is unreachable(?)"));
    }
    platform::UiThread::Call([this] {
        mWindow->SortUserList();
        mWindow->SetChasingArrowsVisible(false);
    });
}
