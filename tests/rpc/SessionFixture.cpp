/*
 * Plays the user and sets up the session for tests that log in to the simulator. The prompts take
 * their answers from queues that a test fills beforehand and record what they were asked. The
 * SessionTest constructor installs the registry and the service texts, after which NewAccount and
 * OnlineAccount make accounts that point at the simulator. OpenSessions and Methods read back what
 * the simulator saw.
 */
#include "SessionFixture.h"

#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool TestPrompts::PasswordDialog(const std::shared_ptr<FXAccount>& account, FXProgressMonitor*) {
    // One dialog off the UI thread turns the flag false for the rest of the test, because nothing
    // here sets it back.
    allOnUiThread = allOnUiThread && platform::UiThread::IsCurrent();
    passwordDialogs << account->Name();
    std::optional<QString> password;
    // An empty queue and a queued empty optional both end as a cancel; only the latter uses up an
    // entry.
    if (!passwords.empty()) {
        password = passwords.front();
        passwords.pop_front();
    }
    // The password is on the account before true is returned. After a cancel the account keeps the
    // password it had.
    if (password)
        account->User()->SetPassword(*password);
    return password.has_value();
}

FXQuestion::Answer TestPrompts::Question(const FXQuestion& question, FXProgressMonitor*) {
    allOnUiThread = allOnUiThread && platform::UiThread::IsCurrent();
    questions << question;
    // The question is already recorded here, so a test can find it even when it queued no answer.
    // Calling front() on an empty deque would be undefined.
    if (answers.empty())
        return FXQuestion::Answer::Cancel;
    const FXQuestion::Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

void TestPrompts::ShowWebPage(const QString& url) {
    openedPages << url;
}

SessionTest::SessionTest() : simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json")) {
    platform::UiThread::Attach();
    session.SetTiming({500, 2000, 3000, 500});
    session.SetAccounts(&registry);
    // Each text names its key, so that a test sees which one was chosen.
    for (const char* key : {"CmdLoginFailedMessage", "CmdGetSessionClientTooNew", "CmdGetSessionClientTooOld",
                            "CmdGetMySettingsFailedMessage", "CmdSetMySettingsFailedMessage",
                            "CmdGetCoverPagesInfoFailedMessage", "LoginObsoleteServerVersion",
                            "LoginPendingFaxDoYouWantToSendIt", "LoginPendingFaxDoYouWantToSendThem",
                            "CheckForUpdateServerIsUnreachable", "CheckForUpdateCopyIsUpToDate",
                            "CheckForUpdateFeedUnreadable", "CheckForUpdateNewerIsAvailable"})
        services.SetText(QLatin1String(key), QLatin1String(key));
    // The placeholder shows the inserted value beside the key, so a test can check both in one
    // text.
    for (const char* key : {"LoginLoggingIntoServer", "LoginRetrievingQueues", "LogoutLoggingOutOfServer"})
        services.SetText(QLatin1String(key), QLatin1String(key) + QStringLiteral(" ~1"));
    services.SetText(QStringLiteral("LoginObsoleteServerVersionMessage"),
                     QStringLiteral("server ~1, client ~2"));
    services.SetText(QStringLiteral("CheckForUpdateNewerIsAvailableMessage"), QStringLiteral("~1 to ~2"));
    services.SetText(QStringLiteral("ErrorIncorrectPrivilegesMessage"),
                     QStringLiteral("Not allowed for ~1 (~2)"));
}

// The account is only built here: it is neither logged in nor put into the registry.
std::shared_ptr<FXAccount> SessionTest::NewAccount(const QString& user, const QString& password) {
    auto account = FXAccount::New();
    account->SetName(QStringLiteral("Account of ") + user);
    account->Server()->SetAddress(simulator.Host());
    account->Server()->SetPort(simulator.Port());
    account->User()->SetName(user);
    account->User()->SetPassword(password);
    account->SetRememberPassword(true);
    return account;
}

// The session is requested before the login, which runs inside it.
std::shared_ptr<FXAccount> SessionTest::OnlineAccount() {
    auto account = NewAccount();
    OnWorker([&] { FXAccountRequests(account).RequestSession(); });
    OnWorker([&] { FXAccountRequests(account).Login(); });
    return account;
}

QJsonObject SessionTest::OpenSessions() const {
    return simulator.Report().value(QStringLiteral("sessions")).toObject();
}

// A request without a key reads as an empty string and is skipped, like one whose key begins
// otherwise.
QStringList SessionTest::Methods() const {
    QStringList methods;
    for (const auto& request : simulator.Requests()) {
        const QString key = request.toObject().value(QStringLiteral("key")).toString();
        if (key.startsWith(QLatin1String("cmd")))
            methods << key;
    }
    return methods;
}
