#include "FXAutomaticLoginThread.h"

#include "FXLoginThread.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "platform/RuntimeException.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "rpc/FXSessionServices.h"

void FXAutomaticLoginThread::Run() {
    try {
        const FXAccountRegistry& registry = mSession.Accounts();
        FXSessionServices& services = mSession.Services();
        // The list is read again at every step: a login may add or remove accounts meanwhile.
        for (int index = 0; index < registry.Accounts().size(); ++index) {
            const std::shared_ptr<FXAccount> account = registry.Accounts().value(index);
            // An account whose login already runs is left to it.
            if (!account || !account->LoginAutomatically() || account->Online() || account->Connecting())
                continue;
            if (!account->RememberPassword() && !FXSessionPrompts::AskForPassword(account, mWindow))
                return;
            // While the dialog was open another login of the account (a view-fax request's)
            // may have begun or ended.
            if (account->Online() || account->Connecting())
                continue;
            AppServices::Log(QStringLiteral("Login account: ") + account->Name());
            try {
                FXLoginThread(account, mWindow, true, mSession).Run();
            } catch (const RuntimeException&) {
                // One unreachable server must not keep the other accounts offline.
                services.ReportFailure(std::current_exception());
            }
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
