#pragma once

#include "FXRefusedLogins.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class FXAccount;
class FXAgentHost;
class FXNotification;
class FXNotifierAccounts;
class FXNotifierPreferences;
class FXPollHistory;

// The notifier's poll: one cycle a period after the last one ended, failed or not. A cycle
// reloads the shared files that changed, polls every due account in one server session each
// on a worker, then announces on the UI thread: the chime of the first audible account, the
// window for the accounts that show one, or after the fourth failing cycle in a row the error
// window in place of both. A login that the server refused shows the error window at once, and
// its account is not polled again until the accounts file or its keyring entry changes (see
// FXRefusedLogins). A cycle still running when the timer goes is cancelled and waited for.
class FXAgentTimer : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPeriod{60000};
    // Four failing cycles in a row present the error window.
    static constexpr int kAttemptsBeforeError = 3;

    FXAgentTimer(FXAgentHost& host, FXNotifierPreferences& preferences, FXNotifierAccounts& accountsFile,
                 QList<std::shared_ptr<FXAccount>>& accounts, FXPollHistory& history,
                 std::chrono::milliseconds period = kPeriod, QObject* parent = nullptr);
    ~FXAgentTimer() override;

    // The failing cycles in a row, up to the last one; the error window sets it back when it closes.
    int ConnectionAttempts() const { return mConnectionAttempts; }
    void SetConnectionAttempts(int attempts) { mConnectionAttempts = attempts; }
    bool CycleRunning() const;

signals:
    // A cycle ended and the next one is armed.
    void CycleEnded();

private:
    struct Refusal {
        std::shared_ptr<FXAccount> account;
        std::optional<QString> keyringEntry;
    };
    struct Outcome {
        QList<std::shared_ptr<FXNotification>> notifications;
        std::shared_ptr<FXAccount> failedAccount;
        QList<std::exception_ptr> failures;
        // Logins refused in this cycle, and refused accounts whose keyring entry changed.
        QList<Refusal> refused;
        QList<std::shared_ptr<FXAccount>> lifted;
    };

    void Event_Action();
    void ReloadPreferences();
    void ReloadAccounts();
    // The accounts whose notifications are active and that are due now.
    QList<std::shared_ptr<FXAccount>> DueAccounts();
    void PollAccounts(const QList<std::shared_ptr<FXAccount>>& due);
    // Logs once per load of the accounts file that the account is not polled for want of a password.
    void TellWithoutPassword(const FXAccount& account);
    void FinishCycle(const std::exception_ptr& failure, const Outcome& outcome);
    void Announce(const Outcome& outcome);
    void Rearm();

    FXAgentHost& mHost;
    FXNotifierPreferences& mPreferences;
    FXNotifierAccounts& mAccountsFile;
    QList<std::shared_ptr<FXAccount>>& mAccounts;
    FXPollHistory& mHistory;
    QTimer mTimer;
    int mConnectionAttempts = 0;
    // The accounts skipped for want of a password, told once each.
    QSet<const FXAccount*> mToldWithoutPassword;
    FXRefusedLogins mRefused;
};
