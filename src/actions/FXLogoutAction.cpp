/*
 * Runs the logout of the selected account on a worker and enables the command only while that
 * account is online. The worker's lambda shares ownership of the account, so a later change of
 * selection neither redirects the logout nor frees the account under it.
 */
#include "FXLogoutAction.h"

#include "FXBrowserTarget.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "rpc/workers/FXLogoutThread.h"

void FXLogoutAction::Event_Perform() {
    try {
        FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
        if (!browser)
            return;
        const std::shared_ptr<FXAccount> account = browser->SelectedAccount();
        if (!account)
            return;
        FXWindow* window = TargetWindow();
        StartWorker([account, window] { FXLogoutThread(account, window).Run(); }, FXWorker::Raise);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXLogoutAction::Event_ShouldEnable() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    if (!browser)
        return false;
    const std::shared_ptr<FXAccount> account = browser->SelectedAccount();
    return account && account->Online();
}
