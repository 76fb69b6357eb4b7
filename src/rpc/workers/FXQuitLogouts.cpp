#include "FXQuitLogouts.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "platform/PlatformExceptions.h"
#include "platform/RuntimeException.h"
#include "platform/WorkerThread.h"
#include "rpc/FXAccountRequests.h"

void FXQuitLogouts::Run(const QList<std::shared_ptr<FXAccount>>& accounts, std::chrono::milliseconds bound) {
    QList<std::shared_ptr<FXAccount>> online;
    for (const std::shared_ptr<FXAccount>& account : accounts) {
        if (account->Online())
            online << account;
    }
    if (online.isEmpty())
        return;
    platform::WorkerThread logouts([online] {
        for (const std::shared_ptr<FXAccount>& account : online) {
            try {
                FXAccountRequests(account).Logout();
            } catch (const CancelledException&) {
                throw;
            } catch (const RuntimeException& e) {
                AppServices::Log(QStringLiteral("Logout of ") + account->Name() + QStringLiteral(" failed:"),
                                 e.Message());
            }
        }
    });
    logouts.Start();
    if (!logouts.WaitForEnd(bound)) {
        AppServices::Log(QStringLiteral("The logouts took too long and were cancelled"));
        logouts.Cancel();
        logouts.WaitForEnd();
    }
    if (const std::exception_ptr failure = logouts.Failure()) {
        try {
            std::rethrow_exception(failure);
        } catch (const CancelledException&) {
            AppServices::Log(QStringLiteral("The logouts were cancelled"));
        }
    }
}
