#include "FXQueueRefresher.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXServer.h"
#include "platform/CancelToken.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"
#include "ui/base/FXWindow.h"

#include <QTimer>

FXQueueRefresher::FXQueueRefresher(FXWindow& window, QTimer& timer, const FXSessionContext& session)
    : mWindow(window), mTimer(timer), mSession(session) {}

FXQueueRefresher::PassScope::~PassScope() {
    // First, before anything that may reach the UI thread: such a call raises once the pass
    // is cancelled, and a flag left set would refuse every later pass.
    mRefresher.mPassRunning = false;
    // The window that cancelled the pass is closing: it wants no next one.
    if (!platform::CancelToken::Current().Cancelled())
        QMetaObject::invokeMethod(&mRefresher.mTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void FXQueueRefresher::StartTimedPass() {
    // The previous pass has ended: its end re-armed the timer that fired now.
    if (mPassRunning)
        return;
    mWindow.StartWorker([this] { Pass(false); }, FXWorker::Raise);
}

void FXQueueRefresher::RefreshAll() {
    Pass(true);
}

void FXQueueRefresher::Pass(bool force) {
    if (mPassRunning.exchange(true)) {
        AppServices::Log(QStringLiteral("A refresh pass is under way; no second one starts"));
        return;
    }
    const PassScope scope(*this);
    QMetaObject::invokeMethod(&mTimer, qOverload<>(&QTimer::stop), Qt::QueuedConnection);
    // Read again before each account: an account may come or go while the pass runs.
    for (int index = 0; index < mSession.Accounts().Accounts().size(); ++index) {
        const std::shared_ptr<FXAccount> account = mSession.Accounts().Accounts().value(index);
        if (!account || !account->Online() || !(force || account->ShouldUpdateQueues()))
            continue;
        try {
            RefreshAccount(account);
        } catch (const CancelledException&) {
            break;
        } catch (const RuntimeException& error) {
            const QString name = account->Server() ? account->Server()->Name() : QString();
            AppServices::Log(QStringLiteral("Refreshing the queues of %1 failed").arg(name), error.Message());
            // A lost server took the account offline, which keeps it out of the later passes: the
            // user hears of it this once, as of a failed login.
            if (!account->Online()) {
                const QString lost =
                    AppServices::LocalizedString(QStringLiteral("BrowserAccountLost"), {name});
                mWindow.SetStaticMessage(lost);
                AppServices::Alert(lost);
                continue;
            }
            mWindow.SetStaticMessage(error.Message());
            // Without a server's number the failure's own message says what went wrong.
            if (force)
                AppServices::Alert(error.ErrorNumber() == 0
                                       ? error.Message()
                                       : AppServices::LocalizedString(
                                             QStringLiteral("CmdErrorMessage"),
                                             {QString::number(error.ErrorNumber()), error.Message()}));
        }
    }
}

void FXQueueRefresher::RefreshAccount(const std::shared_ptr<FXAccount>& account) {
    WithQueueProgress(*account, [&] { FXAccountRequests(account, mSession).GetQueueUpdates(); });
}

void FXQueueRefresher::Populate(const std::shared_ptr<FXAccount>& account) {
    if (!account->Online())
        return;
    mWindow.StartWorker(
        [this, account] {
            WithQueueProgress(*account, [&] { FXAccountRequests(account, mSession).GetQueueItems(); });
        },
        FXWorker::Raise);
}

void FXQueueRefresher::WithQueueProgress(const FXAccount& account, const std::function<void()>& step) {
    const QString server = account.Server() ? account.Server()->Name() : QString();
    mWindow.SetProgressMessage(
        AppServices::LocalizedString(QStringLiteral("LoginRetrievingQueues"), {server}));
    mWindow.SetProgressAnimated(true);
    try {
        step();
    } catch (...) {
        mWindow.SetProgressMessage({});
        mWindow.SetProgressAnimated(false);
        throw;
    }
    mWindow.SetProgressMessage({});
    mWindow.SetProgressAnimated(false);
}
