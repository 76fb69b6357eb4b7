/*
 * Runs one account's server session and turns the listed faxes into notifications. Run logs in,
 * GetQueueActivity refills the account's two queues, and each fax is then offered to the history,
 * which decides whether it is still to be announced. Poll times and announcements are only staged
 * here; the caller has to commit or discard them afterwards.
 */
#include "FXAccountPoll.h"

#include "FXNotification.h"
#include "FXPollHistory.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"
#include "rpc/commands/FXGetQueueActivityCmd.h"

FXAccountPoll::FXAccountPoll(std::shared_ptr<FXAccount> account, FXPollHistory& history)
    : mAccount(std::move(account)), mHistory(history) {}

void FXAccountPoll::GetQueueActivity() {
    mAccount->IncomingQueue()->DeleteAllFaxes();
    mAccount->OutgoingQueue()->DeleteAllFaxes();
    // Taken before the query: if that runs from 10:00:00 to 10:00:05, a fax of 10:00:03 lies after
    // the staged time.
    const QDateTime start = QDateTime::currentDateTime();
    FXGetQueueActivityCmd query(mAccount, mHistory.LastPoll(*mAccount));
    query.Run(FXSessionContext::Current());
    // A reply that names no list of a queue is no word that nothing happened there.
    if (!query.ListedBoth())
        throw FXCommandException(QStringLiteral("The activity reply names no list of a queue"),
                                 FXCommand::kBadResponse);
    // Reached only after a complete reply, so a failed query stages no new poll time.
    mHistory.StagePoll(*mAccount, start);
}

QList<std::shared_ptr<FXNotification>> FXAccountPoll::Run() {
    QList<std::shared_ptr<FXNotification>> notifications;
    try {
        FXAccountRequests requests(mAccount);
        requests.RequestSession();
        requests.Login();
        GetQueueActivity();
        const auto offer = [&](const std::shared_ptr<FXFax>& fax) {
            // Built before the history is asked, because the kind it works out is part of what is
            // checked.
            auto notification = std::make_shared<FXNotification>(mAccount, fax);
            if (mHistory.StageAnnouncement(*mAccount, *fax, notification->Kind()))
                notifications << notification;
        };
        for (int i = 0; i < mAccount->IncomingQueue()->Count(); ++i)
            offer(mAccount->IncomingQueue()->Fax(i));
        for (int i = 0; i < mAccount->OutgoingQueue()->Count(); ++i)
            offer(mAccount->OutgoingQueue()->Fax(i));
    } catch (const CancelledException&) {
        // The program quits: its close logs the account out, on a worker that may still talk.
        throw;
    } catch (...) {
        // This keeps its own failure to itself, so the throw below still raises the error that
        // ended the session.
        LogoutQuietly();
        throw;
    }
    LogoutQuietly();
    return notifications;
}

void FXAccountPoll::LogoutQuietly() {
    if (!mAccount->Online())
        return;
    try {
        // A failure here must not cost the caller the notifications already gathered.
        FXAccountRequests(mAccount).Logout();
    } catch (...) {
        // The server ends the session by itself, and the next query starts with empty queues.
        AppServices::Log(QStringLiteral("Logout of ") + mAccount->Name() + QStringLiteral(" failed:"),
                         ExceptionExtensions::Describe(std::current_exception()));
    }
}
