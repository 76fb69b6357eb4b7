/*
 * Offers the address book upload for the selected account and starts it on a worker. The enabling
 * check asks for more than performing does, which only needs a selected account.
 */
#include "FXPutAddressBookAction.h"

#include "FXBrowserTarget.h"
#include "FXPutAddressBookThread.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"

bool FXPutAddressBookAction::Event_ShouldEnable() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    const std::shared_ptr<FXAccount> account = browser ? browser->SelectedAccount() : nullptr;
    // Each test guards the next, so a missing account or user disables the command.
    return account && account->Online() && account->User() && account->User()->WebClientEnabled();
}

void FXPutAddressBookAction::Event_Perform() {
    try {
        FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
        const std::shared_ptr<FXAccount> account = browser ? browser->SelectedAccount() : nullptr;
        if (!account)
            return;
        // Shared with the worker's lambda, which keeps the object alive after this method has
        // returned.
        auto thread = std::make_shared<FXPutAddressBookThread>(account, TargetWindow(), mSession);
        StartWorker([thread] { thread->Run(); },
                    [](const std::exception_ptr& failure) { FXWorker::Raise(failure); });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
