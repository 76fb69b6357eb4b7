/*
 * Starts a refresh of all accounts on a worker, though the command is enabled by the selected
 * account alone: that one must be online.
 */
#include "FXRefreshAction.h"

#include "FXBrowserTarget.h"
#include "FXRefreshThread.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"

void FXRefreshAction::Event_Perform() {
    try {
        FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
        if (!browser)
            return;
        // The thread object is made inside the lambda, so it lives and ends on the worker.
        StartWorker([browser] { FXRefreshThread(*browser).Run(); }, FXWorker::Raise);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXRefreshAction::Event_ShouldEnable() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    if (!browser)
        return false;
    const std::shared_ptr<FXAccount> account = browser->SelectedAccount();
    return account && account->Online();
}

bool FXRefreshAction::Event_ShouldHide() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    // With no folder selected the cast gives null and the command stays shown.
    return !browser || dynamic_cast<FXAddressBook*>(browser->SelectedFolder().get());
}
