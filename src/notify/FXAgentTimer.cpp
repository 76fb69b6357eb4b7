/*
 * Repeats the poll cycle: the timer fires once, Event_Action reloads changed settings and
 * accounts, PollAccounts hands the due accounts to a worker, and FinishCycle takes the results and
 * starts the timer again. Results travel in a shared Outcome that the worker fills and FinishCycle
 * reads. What the polls staged in the history is then committed or discarded as a whole.
 */
#include "FXAgentTimer.h"

#include "FXAccountPoll.h"
#include "FXAgentHost.h"
#include "FXErrorLog.h"
#include "FXNotification.h"
#include "FXNotifierAccounts.h"
#include "FXNotifierPreferences.h"
#include "FXPollHistory.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXWorker.h"
#include "model/FXAccount.h"
#include "model/FXAccountCredentials.h"
#include "platform/PlatformExceptions.h"

#include <QDateTime>

FXAgentTimer::FXAgentTimer(FXAgentHost& host, FXNotifierPreferences& preferences,
                           FXNotifierAccounts& accountsFile, QList<std::shared_ptr<FXAccount>>& accounts,
                           FXPollHistory& history, std::chrono::milliseconds period, QObject* parent)
    : QObject(parent), mHost(host), mPreferences(preferences), mAccountsFile(accountsFile),
      mAccounts(accounts), mHistory(history) {
    mTimer.setSingleShot(true);
    mTimer.setInterval(period);
    connect(&mTimer, &QTimer::timeout, this, &FXAgentTimer::Event_Action);
    mTimer.start();
}

FXAgentTimer::~FXAgentTimer() {
    // The cycle reaches the history and the host, which outlive only the timer itself.
    FXWorker::EndWork(this);
}

bool FXAgentTimer::CycleRunning() const {
    return FXWorker::AnyRunning(this);
}

void FXAgentTimer::Event_Action() {
    // A shared file that cannot be read keeps what was read last; the next cycle tries again.
    try {
        ReloadPreferences();
    } catch (...) {
        AppServices::Log(QStringLiteral("The preferences could not be read:"),
                         ExceptionExtensions::Describe(std::current_exception()));
    }
    try {
        ReloadAccounts();
    } catch (...) {
        AppServices::Log(QStringLiteral("The accounts could not be read:"),
                         ExceptionExtensions::Describe(std::current_exception()));
    }
    mHost.UpdateGMTOffset();
    PollAccounts(DueAccounts());
}

void FXAgentTimer::ReloadPreferences() {
    if (!mPreferences.Changed())
        return;
    // Taken before anything reloads, so the comparison below is with the language in use until
    // now. Letter case is ignored: "en" and "EN" change nothing.
    const QString language = mHost.Language();
    mHost.LoadLanguagesInfo();
    mPreferences.Load();
    const QString chosen = mPreferences.StringSetting(QStringLiteral("Language"));
    if (chosen.compare(language, Qt::CaseInsensitive) != 0)
        mHost.SetLanguage(chosen);
}

void FXAgentTimer::ReloadAccounts() {
    if (!mAccountsFile.Changed())
        return;
    // If this throws, the old accounts stay together with the records about them, which are
    // cleared only after a successful load.
    mAccounts = mAccountsFile.Load();
    mToldWithoutPassword.clear();
    mRefused.Clear();
}

QList<std::shared_ptr<FXAccount>> FXAgentTimer::DueAccounts() {
    // One moment for the whole list, so all accounts are judged by the same time.
    const QDateTime now = QDateTime::currentDateTime();
    QList<std::shared_ptr<FXAccount>> due;
    for (const std::shared_ptr<FXAccount>& account : std::as_const(mAccounts)) {
        if (!account->NotificationsActive())
            continue;
        // A login with an empty password would only fail, or lock the user out. The poll reads a
        // remembered one from the keyring, on its worker.
        if (!account->RememberPassword()) {
            TellWithoutPassword(*account);
            continue;
        }
        if (mHistory.ShouldPoll(*account, now))
            due << account;
    }
    return due;
}

void FXAgentTimer::TellWithoutPassword(const FXAccount& account) {
    // Keyed by the account's address, so each account object is logged once until the accounts are
    // reloaded. Both DueAccounts and the worker come here, and the set has no lock of its own.
    if (mToldWithoutPassword.contains(&account))
        return;
    mToldWithoutPassword.insert(&account);
    AppServices::Log(QStringLiteral("The keyring holds no password for ") + account.Name() +
                     QStringLiteral(": its activity is not polled"));
}

void FXAgentTimer::PollAccounts(const QList<std::shared_ptr<FXAccount>>& due) {
    auto outcome = std::make_shared<Outcome>();
    // Started even when no account is due, because only FinishCycle rearms the timer. The worker
    // gets copies of the due list and the refusals, and reports changes to the refusals through
    // the outcome instead of touching mRefused.
    FXWorker::Start(
        this,
        [this, due, outcome, refused = mRefused] {
            for (const std::shared_ptr<FXAccount>& account : due) {
                if (refused.Holds(account.get())) {
                    if (refused.StillRefused(*account))
                        continue;
                    outcome->lifted << account;
                }
                // A password that cannot be recalled is not entered as a failure, so it never
                // leads to the error window.
                if (!FXAccountCredentials::Recall(*account)) {
                    TellWithoutPassword(*account);
                    continue;
                }
                try {
                    outcome->notifications << FXAccountPoll(account, mHistory).Run();
                } catch (const CancelledException&) {
                    // Leaves the loop, so a cancel ends the whole cycle instead of counting as
                    // this account's failure.
                    throw;
                } catch (...) {
                    // The loop goes on with the next account. A later failure overwrites this one,
                    // so the last failed account is the one presented.
                    outcome->failedAccount = account;
                    outcome->failures << std::current_exception();
                    if (FXRefusedLogins::IsRefusal(std::current_exception()))
                        outcome->refused << Refusal{account, FXRefusedLogins::KeyringEntry(*account)};
                }
            }
        },
        [this, outcome](const std::exception_ptr& failure) { FinishCycle(failure, *outcome); });
}

void FXAgentTimer::FinishCycle(const std::exception_ptr& failure, const Outcome& outcome) {
    if (failure) {
        // This also drops what successful accounts staged, since nothing of this cycle gets
        // announced.
        mHistory.Discard();
        // A cancelled cycle ends with the program, which needs no word of it.
        try {
            std::rethrow_exception(failure);
        } catch (const CancelledException&) {
        } catch (...) {
            FXErrorLog::LogUnhandled(failure);
        }
        Rearm();
        return;
    }
    for (const std::exception_ptr& each : std::as_const(outcome.failures))
        FXErrorLog::LogPollFailure(each);
    // Lifted refusals go before the new ones are added: an account lifted and refused again in one
    // cycle is in both lists and has to end up held.
    for (const std::shared_ptr<FXAccount>& account : outcome.lifted)
        mRefused.Remove(account.get());
    std::shared_ptr<FXAccount> refused;
    for (const Refusal& refusal : outcome.refused) {
        mRefused.Add(refusal.account.get(), refusal.keyringEntry);
        refused = refusal.account;
        AppServices::Log(
            QStringLiteral("The server refused the login of ") + refusal.account->Name() +
            QStringLiteral(": its activity is not polled until its account or password changes"));
    }
    // Counts cycles in a row with a failure; one failed account is enough. If the limit were 3,
    // the fourth such cycle would show the error, and a cycle without failures starts again from
    // 0.
    ++mConnectionAttempts;
    if (!outcome.failedAccount) {
        mConnectionAttempts = 0;
    } else if (refused || mConnectionAttempts > kAttemptsBeforeError) {
        // The error window announces nothing: this cycle's activity is left to the next one. A
        // refused login, which is not tried again, shows it at once.
        mHistory.Discard();
        mConnectionAttempts = 0;
        try {
            // A refused account goes before one that failed for another reason.
            mHost.PresentError(refused ? refused : outcome.failedAccount);
        } catch (...) {
            FXErrorLog::LogUnhandled(std::current_exception());
        }
        Rearm();
        return;
    }
    // Failures still under the limit come here too, so the accounts that did answer are announced.
    // The commit goes first: an announcement that throws is logged and does not undo it.
    mHistory.Commit(QDateTime::currentDateTime());
    try {
        Announce(outcome);
    } catch (...) {
        FXErrorLog::LogUnhandled(std::current_exception());
    }
    Rearm();
}

void FXAgentTimer::Announce(const Outcome& outcome) {
    // A fax whose state names no event is not worth a sound or a window.
    QList<std::shared_ptr<FXNotification>> shown;
    std::shared_ptr<FXAccount> audible;
    for (const std::shared_ptr<FXNotification>& notification : outcome.notifications) {
        if (notification->Kind() == FXNotification::None)
            continue;
        // The first audible account gives the only chime: five notifications from two accounts
        // make one sound. Sound and window are separate settings, so a fax may be heard without
        // being shown.
        if (!audible && notification->Account()->NotifyAudible())
            audible = notification->Account();
        if (notification->Account()->NotifyWindow())
            shown << notification;
    }
    if (audible)
        mHost.PlayChime(audible);
    if (!shown.isEmpty())
        mHost.Announce(shown);
}

void FXAgentTimer::Rearm() {
    // The period runs from the end of a cycle: with 60 seconds and 20 of polling, cycles start
    // about 80 seconds apart. Each way out of FinishCycle has to come through here, or polling
    // stops.
    mTimer.start();
    emit CycleEnded();
}
