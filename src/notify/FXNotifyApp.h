#pragma once

#include "FXAgentHost.h"
#include "FXNotifierAccounts.h"
#include "FXNotifierPreferences.h"
#include "FXPollHistory.h"
#include "base/AppServices.h"
#include "base/FXLocalization.h"
#include "base/FXVersion.h"
#include "rpc/FXSessionContext.h"

#include <QApplication>
#include <QList>
#include <QLockFile>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class FXAccount;
class FXAgentTimer;
class FXCommandException;
class FXNotifierWindow;

// The notifier's one application object: its version, log, text table, the shared files and
// the poll. It shows no dialogs: alerts and failures become entries of the debug log.
class FXNotifyApp : public QApplication, public AppServices, public FXAgentHost {
    Q_OBJECT

public:
    // Sets the poll's period in milliseconds, for tests.
    static constexpr const char* kPeriodVariable = "NV_NOTIFY_PERIOD_MS";
    // The lock that one running notifier of the user holds, in the user's runtime folder.
    static QString InstanceLockFile();

    FXNotifyApp(int& argc, char** argv);
    ~FXNotifyApp() override;

    static FXNotifyApp* Current();

    // False when another notifier of the user runs; this one then only ends.
    bool LockInstance();
    // Reads the accounts and either quits (nothing to announce) or arms the poll.
    void Event_Open();
    // Logs out the accounts that a cycle left online.
    void Event_Close();

    // Logs an error that no code caught; the program goes on.
    bool Event_UnhandledException(const std::exception_ptr& error);
    bool notify(QObject* receiver, QEvent* event) override;
    void HandleCommandException(const FXCommandException& error);

    void Log(const QString& message, const QString& detail = {});
    // The log's line: the local time, the program's name and version, the message and the detail.
    static QString LogLine(const QString& version, const QString& message, const QString& detail);

    QString LocalizedString(const QString& key, const QStringList& arguments = {}) const;

    const FXVersion& Version() const { return *mVersion; }
    QString UserAgent() const;
    int GMTOffset() const { return mGMTOffset; }

    FXNotifierPreferences& Preferences() { return *mPreferences; }
    const QList<std::shared_ptr<FXAccount>>& Accounts() const { return mAccounts; }
    FXPollHistory& History() { return mHistory; }
    // None before the open event armed it, or when there was nothing to announce.
    FXAgentTimer* Timer() const { return mTimer.get(); }
    // Made hidden with the timer.
    FXNotifierWindow* NotifierWindow() const { return mNotifierWindow.get(); }

    // The poll's needs of the program.
    QString Language() const override { return mLanguage; }
    void LoadLanguagesInfo() override;
    void SetLanguage(const QString& code) override;
    void UpdateGMTOffset() override;
    void PlayChime(const std::shared_ptr<FXAccount>& account) override;
    void Announce(const QList<std::shared_ptr<FXNotification>>& notifications) override;
    void PresentError(const std::shared_ptr<FXAccount>& account) override;

protected:
    void WriteLog(const QString& message, const QString& detail) override;
    QString LookUpText(const QString& key, const QStringList& arguments) const override;
    // No window of the notifier follows the model's notices.
    void NotifyApplication(FXObject*, const QString&) override {}
    void ShowAlert(const QString& message) override;
    void ShowNotice(const QString& message, const QString& explanation) override;
    void HandleError(const std::exception_ptr& error) override { Event_UnhandledException(error); }
    std::shared_ptr<const FXVersion> VersionObject() const override { return mVersion; }
    // The client's preference store is not the notifier's: model code reads its defaults.
    FXPreferences* ApplicationPreferences() const override { return nullptr; }
    QString ProgramUserAgent() const override { return UserAgent(); }

private:
    static constexpr std::chrono::seconds kLogoutWaitAtQuit{5};
    static constexpr std::chrono::seconds kWorkersWaitAtEnd{5};

    static std::chrono::milliseconds Period();
    // The first cycle finds the accounts as due as after the full period.
    static FXPollHistory NewHistory();
    QString MakeConfigurationFolder();
    // The failing cycles count from zero again once the user has seen the error window.
    void ErrorWindowClosed();

    std::shared_ptr<FXVersion> mVersion;
    int mGMTOffset = 0;
    std::unique_ptr<FXLocalization> mLocalization;
    QString mLanguage;
    std::unique_ptr<FXNotifierPreferences> mPreferences;
    // The polls' session: the client's timing, and no prompts, since the notifier asks nothing.
    FXSessionContext mSession;
    std::unique_ptr<FXNotifierAccounts> mAccountsFile;
    QList<std::shared_ptr<FXAccount>> mAccounts;
    FXPollHistory mHistory;
    std::optional<QLockFile> mInstanceLock;
    std::unique_ptr<FXNotifierWindow> mNotifierWindow;
    std::unique_ptr<FXAgentTimer> mTimer;
};
