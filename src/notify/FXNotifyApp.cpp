/*
 * Runs the notifier as a windowless application: it provides the services that other code reaches
 * through AppServices, owns the accounts, the timer and the notification window, and turns polling
 * results into windows and log lines. The constructor installs the services; Event_Open then loads
 * the accounts and starts the timer, unless there is nothing to watch. Event_Close stops the timer
 * before logging the accounts out, and the destructor waits for workers before it withdraws the
 * services.
 */
#include "FXNotifyApp.h"

#include "FXAgentTimer.h"
#include "FXErrorLog.h"
#include "FXErrorWindow.h"
#include "FXNotification.h"
#include "FXNotifierWindow.h"
#include "FXNotifyWindow.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/fax/FXFax.h"
#include "platform/DebugLog.h"
#include "platform/SpecialFolders.h"
#include "platform/TerminationSignals.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "rpc/workers/FXQuitLogouts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

FXNotifyApp::FXNotifyApp(int& argc, char** argv) : QApplication(argc, argv), mHistory(NewHistory()) {
    // The notifier lives on without windows.
    setQuitOnLastWindowClosed(false);
    setApplicationName(QStringLiteral("Norvane Notify"));
    // Log dereferences the version for each line, so it has to exist before anything below can
    // report a problem.
    mVersion = std::make_shared<FXVersion>(FXVersion::ThisBuild());
    UpdateGMTOffset();
    mLocalization = std::make_unique<FXLocalization>(
        QDir(platform::SpecialFolders::ResourcesFolder()).filePath(QStringLiteral("DefaultStrings.txt")),
        QDir(platform::SpecialFolders::ApplicationFolder()).filePath(QStringLiteral("Languages")));
    mPreferences = std::make_unique<FXNotifierPreferences>();
    // From here on other code can reach this object, so the localization and the preferences are
    // made beforehand.
    AppServices::SetCurrent(this);
    FXSessionContext::Install(&mSession);
    FXNotifyWindow::SetPreferences(mPreferences.get());
    platform::UiThread::Attach();
    auto* termination = new platform::TerminationSignals(this);
    // Not Qt's quit, which the notification window vetoes by hiding on close: the request is the
    // system's (or the client's), and the close sequence after the loop ends the rest.
    connect(termination, &platform::TerminationSignals::Requested, this, [] { QCoreApplication::exit(0); });
}

FXNotifyApp::~FXNotifyApp() {
    // Its worker still uses the services below, as does a hand-over to the client under way.
    mTimer.reset();
    if (!platform::WorkerThread::EndAll(kWorkersWaitAtEnd))
        platform::DebugLog::Write(QStringLiteral("Work still ran at the program's end"));
    // The pointers are withdrawn before the members they refer to are destroyed. The notification
    // window tests the preferences for null and so skips saving its bounds from then on.
    FXNotifyWindow::SetPreferences(nullptr);
    FXSessionContext::Install(nullptr);
    AppServices::SetCurrent(nullptr);
}

// Null when there is no application object or when it is of another class, so a caller must be
// ready for that.
FXNotifyApp* FXNotifyApp::Current() {
    return qobject_cast<FXNotifyApp*>(QCoreApplication::instance());
}

// The runtime folder belongs to one user, so different users can each run a notifier at the same
// time.
QString FXNotifyApp::InstanceLockFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("norvane-notify.lock"));
}

bool FXNotifyApp::LockInstance() {
    mInstanceLock.emplace(InstanceLockFile());
    // Held for the whole run: never stale while this process lives.
    mInstanceLock->setStaleLockTime(0);
    // A timeout of 0 means no waiting: when another instance holds the lock, the answer is false
    // at once and the lock object is dropped.
    if (mInstanceLock->tryLock(0))
        return true;
    mInstanceLock.reset();
    return false;
}

// An environment variable can replace the polling period, in milliseconds. When it is unset, not a
// number, zero or negative, the timer's own period applies.
std::chrono::milliseconds FXNotifyApp::Period() {
    bool valid = false;
    const int ms = qEnvironmentVariableIntValue(kPeriodVariable, &valid);
    return valid && ms > 0 ? std::chrono::milliseconds(ms) : FXAgentTimer::kPeriod;
}

// The second time lies before the launch by as much as the period was shortened: 55 seconds for a
// period 55 seconds below the standard one. Without an override the difference is 0 and both times
// are equal.
FXPollHistory FXNotifyApp::NewHistory() {
    const QDateTime launch = QDateTime::currentDateTime();
    return FXPollHistory(launch, launch.addMSecs(-(FXAgentTimer::kPeriod - Period()).count()));
}

QString FXNotifyApp::MakeConfigurationFolder() {
    // The client makes the same folders; one that cannot be made shows when its file is read.
    const QString folder =
        QDir(QFileInfo(mPreferences->File()).path()).filePath(QStringLiteral("Client/Configuration"));
    // mkpath also succeeds when the folder is already there, so only a real failure is logged, and
    // the path is returned either way.
    if (!QDir().mkpath(folder))
        Log(QStringLiteral("Cannot create the folder"), folder);
    return folder;
}

void FXNotifyApp::Event_Open() {
    // The texts of the log's entries until the first cycle reads the user's language.
    SetLanguage(mPreferences->StringSetting(QStringLiteral("Language")));
    mAccountsFile = std::make_unique<FXNotifierAccounts>(MakeConfigurationFolder());
    bool read = true;
    try {
        mAccounts = mAccountsFile->Load();
    } catch (...) {
        // The poll reads the file again at each cycle until it can.
        read = false;
        Log(QStringLiteral("The accounts could not be read:"),
            ExceptionExtensions::Describe(std::current_exception()));
    }
    const bool active =
        std::any_of(mAccounts.cbegin(), mAccounts.cend(),
                    [](const std::shared_ptr<FXAccount>& account) { return account->NotificationsActive(); });
    // Only a successful read can prove that no account wants notifications. After a failed one the
    // list is empty as well, but the program stays, since the file may become readable later.
    if (read && !active) {
        exit(0);
        return;
    }
    // The window is made before the timer because Announce uses it without a null check.
    mNotifierWindow = std::make_unique<FXNotifierWindow>();
    mTimer =
        std::make_unique<FXAgentTimer>(*this, *mPreferences, *mAccountsFile, mAccounts, mHistory, Period());
}

void FXNotifyApp::Event_Close() {
    // A cycle still running ends first; its accounts may still be online.
    mTimer.reset();
    FXQuitLogouts::Run(mAccounts, kLogoutWaitAtQuit);
}

// True reports the exception as dealt with, so the program carries on after logging it.
bool FXNotifyApp::Event_UnhandledException(const std::exception_ptr& error) {
    FXErrorLog::LogUnhandled(error);
    return true;
}

// Returning true after an exception tells Qt that the event was handled, and the loop goes on with
// the next one.
bool FXNotifyApp::notify(QObject* receiver, QEvent* event) {
    // Qt lets no exception through its event loop: this is where unhandled ones end.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Event_UnhandledException(std::current_exception());
        return true;
    }
}

// Command errors end in the log; no window opens for them.
void FXNotifyApp::HandleCommandException(const FXCommandException& error) {
    const FXErrorLog::Entry entry = FXErrorLog::CommandEntry(error.ErrorNumber(), error.Message());
    Log(entry.message, entry.detail);
}

void FXNotifyApp::Log(const QString& message, const QString& detail) {
    platform::DebugLog::Write(LogLine(mVersion->Str(), message, detail));
}

QString FXNotifyApp::LogLine(const QString& version, const QString& message, const QString& detail) {
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                   QStringLiteral(" Norvane Notify ") + version + QStringLiteral(": ") + message;
    if (!detail.isEmpty())
        line += QLatin1Char(' ') + detail;
    return line;
}

QString FXNotifyApp::LocalizedString(const QString& key, const QStringList& arguments) const {
    return mLocalization->LocalizedString(key, arguments);
}

QString FXNotifyApp::UserAgent() const {
    return QStringLiteral("Norvane Agent ") + mVersion->Str() + QStringLiteral("; Linux Qt");
}

// A failure costs only the list of languages: it is logged and the caller goes on.
void FXNotifyApp::LoadLanguagesInfo() {
    try {
        mLocalization->LoadLanguagesInfo();
    } catch (...) {
        Log(QStringLiteral("The languages could not be listed:"),
            ExceptionExtensions::Describe(std::current_exception()));
    }
}

// The requested code is kept even if its table fails to load. The windows are worded anew in
// either case, as they may still show the former language.
void FXNotifyApp::SetLanguage(const QString& code) {
    mLanguage = code;
    try {
        mLocalization->SetLanguage(code);
    } catch (...) {
        // The default texts stand in for the table that cannot be read.
        Log(QStringLiteral("The language table could not be read:"),
            ExceptionExtensions::Describe(std::current_exception()));
    }
    for (QWidget* widget : topLevelWidgets()) {
        if (auto* window = qobject_cast<FXNotifyWindow*>(widget))
            window->Localize();
    }
}

// Seconds east of UTC, for instance 3600 at one hour east. Daylight saving time changes it, so the
// value holds only until the next shift and must then be taken again.
void FXNotifyApp::UpdateGMTOffset() {
    mGMTOffset = QDateTime::currentDateTime().offsetFromUtc();
}

void FXNotifyApp::PlayChime(const std::shared_ptr<FXAccount>& account) {
    account->PlayChime(QString());
}

// The whole batch is appended before the window is shown once, so it opens with the final count.
// Each notice must still hold its fax and account, as the log line reads both.
void FXNotifyApp::Announce(const QList<std::shared_ptr<FXNotification>>& notifications) {
    for (const std::shared_ptr<FXNotification>& notification : notifications) {
        Log(QStringLiteral("Announcing fax %1 of %2, kind %3")
                .arg(notification->Fax()->ID().Text(), notification->Account()->Name())
                .arg(notification->Kind()));
        mNotifierWindow->Append(notification);
    }
    mNotifierWindow->Show();
}

void FXNotifyApp::PresentError(const std::shared_ptr<FXAccount>& account) {
    Log(QStringLiteral("Polling failed four times in a row for ") + account->Name());
    FXErrorWindow* window = FXErrorWindow::Instance();
    // The same window instance can be presented repeatedly; the unique connection keeps
    // ErrorWindowClosed from running several times for one closing. Qt supports this for member
    // functions, not for lambdas.
    connect(window, &FXErrorWindow::Closed, this, &FXNotifyApp::ErrorWindowClosed, Qt::UniqueConnection);
    window->Present(account);
}

// Dismissing the error window starts the count of failed attempts over. The window can outlast the
// timer, which is gone once the close sequence has run, hence the check.
void FXNotifyApp::ErrorWindowClosed() {
    if (mTimer)
        mTimer->SetConnectionAttempts(0);
}

void FXNotifyApp::WriteLog(const QString& message, const QString& detail) {
    Log(message, detail);
}

QString FXNotifyApp::LookUpText(const QString& key, const QStringList& arguments) const {
    return LocalizedString(key, arguments);
}

// Alerts raised through the services become log lines here, so background work never stops for an
// answer from the user.
void FXNotifyApp::ShowAlert(const QString& message) {
    Log(message);
}

void FXNotifyApp::ShowNotice(const QString& message, const QString& explanation) {
    Log(message, explanation);
}
