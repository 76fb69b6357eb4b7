#include "FXLoginAction.h"

#include "FXBrowserTarget.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "rpc/FXSessionPrompts.h"
#include "rpc/workers/FXLoginThread.h"

namespace {
bool MayLogIn(const FXAccount& account) {
    return !account.Online() && !account.Connecting();
}
} // namespace

void FXLoginAction::Event_Perform() {
    try {
        FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
        if (!browser)
            return;
        const std::shared_ptr<FXAccount> account = browser->SelectedAccount();
        if (!account || !MayLogIn(*account))
            return;
        if (account->RememberPassword()) {
            LogIn(account);
            return;
        }
        AskForPasswordWithin(account, [this, account](bool accepted) {
            if (accepted)
                LogIn(account);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXLoginAction::LogIn(const std::shared_ptr<FXAccount>& account) {
    // Other events ran while the dialog was open; one of them may have begun a login.
    if (!MayLogIn(*account))
        return;
    // Connecting from now on, not only once the worker has its turn, so that no other login of
    // the account (the view-fax request, the automatic login) starts meanwhile. The sequence
    // clears it at every end.
    account->SetConnecting(true);
    try {
        FXWindow* window = TargetWindow();
        StartWorker(
            [account, window, &session = mSession] { FXLoginThread(account, window, true, session).Run(); },
            FXWorker::Raise);
    } catch (...) {
        account->SetConnecting(false);
        throw;
    }
}

bool FXLoginAction::Event_ShouldEnable() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    if (!browser)
        return false;
    const std::shared_ptr<FXAccount> account = browser->SelectedAccount();
    return account && !account->Online();
}
