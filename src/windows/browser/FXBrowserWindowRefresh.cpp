/*
 * Fetches fax queue updates for the online accounts, one after another, either on a worker when
 * the timer fires or on the caller's thread when forced. Both ways meet in RefreshPass, where
 * mPassRunning admits one pass at a time. A pass stops the timer and starts it again when it ends,
 * so the waiting time counts from the end of a pass.
 */
#include "FXBrowserWindow.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXServer.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"

#include <QTimer>

void FXBrowserWindow::QueueRefreshTimer_Action() {
    // The previous worker has ended: its end handler re-armed the timer that fired now.
    if (mPassRunning)
        return;
    mRefreshWorker = std::make_unique<platform::WorkerThread>([this] { RefreshPass(false); });
    mRefreshWorker->Start();
}

void FXBrowserWindow::RefreshAllAccounts() {
    RefreshPass(true);
}

void FXBrowserWindow::RefreshPass(bool force) {
    // The exchange tests and sets the flag in one step, so of two threads arriving together only
    // one goes on.
    if (mPassRunning.exchange(true)) {
        AppServices::Log(QStringLiteral("A refresh pass is under way; no second one starts"));
        return;
    }
    // The pass may run on a worker, and a QTimer must be stopped and started on its own thread,
    // hence the queued calls.
    QMetaObject::invokeMethod(mQueueRefreshTimer, qOverload<>(&QTimer::stop), Qt::QueuedConnection);
    // Read again before each account: an account may come or go while the pass runs.
    for (int index = 0; index < FXSessionContext::Current().Accounts().Accounts().size(); ++index) {
        const std::shared_ptr<FXAccount> account =
            FXSessionContext::Current().Accounts().Accounts().value(index);
        // value() gives null when the list shrank after the size was read. A forced pass does not
        // ask ShouldUpdateQueues, but offline accounts are skipped even then.
        if (!account || !account->Online() || !(force || account->ShouldUpdateQueues()))
            continue;
        try {
            RefreshAccount(account);
        } catch (const CancelledException&) {
            // Cancelling ends the whole pass, yet still reaches the lines that clear the flag and
            // restart the timer.
            break;
        } catch (const RuntimeException& error) {
            // A failure is logged and shown, then the loop goes on with the next account; only a
            // forced pass also raises an alert.
            const QString name = account->Server() ? account->Server()->Name() : QString();
            AppServices::Log(QStringLiteral("Refreshing the queues of %1 failed").arg(name), error.Message());
            SetStaticMessage(error.Message());
            if (force)
                AppServices::Alert(
                    AppServices::LocalizedString(QStringLiteral("CmdErrorMessage"),
                                                 {QString::number(error.ErrorNumber()), error.Message()}));
        }
    }
    mPassRunning = false;
    QMetaObject::invokeMethod(mQueueRefreshTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void FXBrowserWindow::RefreshAccount(const std::shared_ptr<FXAccount>& account) {
    WithQueueProgress(*account, [&] { FXAccountRequests(account).GetQueueUpdates(); });
}

// Gets the full queue items on a worker, outside the mPassRunning guard; a failure is rethrown
// from the completion handler.
void FXBrowserWindow::PopulateAccount(const std::shared_ptr<FXAccount>& account) {
    if (!account->Online())
        return;
    StartWorker(
        [this, account] { WithQueueProgress(*account, [&] { FXAccountRequests(account).GetQueueItems(); }); },
        [](std::exception_ptr failure) {
            if (failure)
                std::rethrow_exception(failure);
        });
}

void FXBrowserWindow::WithQueueProgress(const FXAccount& account, const std::function<void()>& step) {
    const QString server = account.Server() ? account.Server()->Name() : QString();
    SetProgressMessage(AppServices::LocalizedString(QStringLiteral("LoginRetrievingQueues"), {server}));
    SetProgressAnimated(true);
    try {
        step();
    } catch (...) {
        // The progress display is cleared on failure too, before the exception travels on to the
        // caller.
        SetProgressMessage({});
        SetProgressAnimated(false);
        throw;
    }
    SetProgressMessage({});
    SetProgressAnimated(false);
}
