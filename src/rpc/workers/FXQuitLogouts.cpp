/*
 * Logs out the online accounts one after another on a single worker while the caller waits. The
 * time bound covers the whole list, not each account: with a bound of 5 seconds, a first logout
 * that takes 4 leaves 1 for all the others.
 */
#include "FXQuitLogouts.h"

#include "base/AppServices.h"
#include "base/FXWorker.h"
#include "model/FXAccount.h"
#include "platform/PlatformExceptions.h"
#include "platform/RuntimeException.h"
#include "rpc/FXAccountRequests.h"

void FXQuitLogouts::Run(const QList<std::shared_ptr<FXAccount>>& accounts, std::chrono::milliseconds bound) {
    QList<std::shared_ptr<FXAccount>> online;
    for (const std::shared_ptr<FXAccount>& account : accounts) {
        if (account->Online())
            online << account;
    }
    if (online.isEmpty())
        return;
    // The logouts' owner: the wait below ends them all before it returns.
    QObject owner;
    // The list is captured by value, so the worker holds its own references to the accounts.
    FXWorker* logouts = FXWorker::Start(
        &owner,
        [online] {
            for (const std::shared_ptr<FXAccount>& account : online) {
                try {
                    FXAccountRequests(account).Logout();
                } catch (const CancelledException&) {
                    // A cancel has to leave the loop; logged like other failures, it would let the
                    // next logout start.
                    throw;
                } catch (const RuntimeException& e) {
                    AppServices::Log(QStringLiteral("Logout of ") + account->Name() +
                                         QStringLiteral(" failed:"),
                                     e.Message());
                }
            }
        },
        [](const std::exception_ptr& failure) {
            try {
                FXWorker::Raise(failure);
            } catch (const CancelledException&) {
                AppServices::Log(QStringLiteral("The logouts were cancelled"));
            }
        });
    if (!logouts->WaitForEnd(bound))
        AppServices::Log(QStringLiteral("The logouts took too long and were cancelled"));
    FXWorker::EndWork(&owner);
}
