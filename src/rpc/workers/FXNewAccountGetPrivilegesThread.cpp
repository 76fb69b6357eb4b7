#include "FXNewAccountGetPrivilegesThread.h"

#include "FXNewAccountControls.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"

#include <optional>

FXNewAccountGetPrivilegesThread::FXNewAccountGetPrivilegesThread(std::shared_ptr<FXAccount> account,
                                                                 FXNewAccountControls* window)
    : mAccount(std::move(account)), mWindow(window) {}

void FXNewAccountGetPrivilegesThread::Run() {
    auto finish = [this](std::optional<bool> allowAutomaticLogin) {
        platform::UiThread::Call([&] {
            if (allowAutomaticLogin) {
                mWindow->SetLoginAutomaticallyEnabled(*allowAutomaticLogin);
                if (!mWindow->LoginAutomaticallyEnabled())
                    mWindow->SetLoginAutomaticallyChecked(false);
            }
            mWindow->SetCreateEnabled(true);
            mWindow->SetChasingArrowsVisible(false);
        });
    };
    try {
        try {
            FXAccountRequests(mAccount).GetUserPrivileges();
            const std::shared_ptr<FXUser> user = mAccount->User();
            finish(user && user->AllowAutomaticLogin());
        } catch (const FXCommandException& error) {
            AppServices::Log(QStringLiteral("The user's privileges could not be read; no automatic login is offered:"),
                             error.Message());
            finish(false);
        } catch (const CancelledException&) {
            // A later choice of user took over the window's controls.
            throw;
        } catch (...) {
            finish(std::nullopt);
            throw;
        }
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXNewAccountGetPrivilegesThread.Run"));
    }
}
