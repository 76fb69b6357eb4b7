/*
 * Drives the login and logout actions against a simulated server and checks what they do to the
 * account, the server's sessions and the window's progress. Run starts the server part on a worker
 * and returns, so a test looks at the in-between state first, calls Finish to wait for the worker,
 * and then reads the results. The selected account is whatever browser.account holds when an
 * action is built or run. Scripted prompts stand in for the password dialog, and the simulator's
 * call counts tell how many requests were sent.
 */
#include "QueueActionFixture.h"
#include "actions/FXLoginAction.h"
#include "actions/FXLogoutAction.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The login and logout actions, with the offline account of the simulator's demo user selected
// in the main window beside the fixture's logged-in one.
class LoginActions : public QueueActions {
protected:
    // The base fixture has already sent requests by the time this body runs, so the calls are
    // reset last; Logins() then counts just what the test itself causes.
    LoginActions() {
        offline = NewAccount();
        browser.account = offline;
        simulator.ResetCalls();
    }

    int Logins() const { return simulator.CallCount(QStringLiteral("cmdLogin")); }

    std::shared_ptr<FXAccount> offline;
};

} // namespace

TEST_F(LoginActions, LoginOffersItselfForAnOfflineAccountAndLogoutForAnOnlineOne) {
    // Marked as connecting by hand, with no login behind it. It can therefore show how the actions
    // treat that state without a race against a worker.
    const auto connecting = NewAccount();
    connecting->SetConnecting(true);
    struct Row {
        const char* name;
        std::shared_ptr<FXAccount> selected;
        bool login;
        bool logout;
    };
    const Row rows[] = {
        {"no account", nullptr, false, false},
        {"an offline account", offline, true, false},
        // Choosing it then does nothing, as the next case shows.
        {"an account that is logging in", connecting, true, false},
        {"an online account", account, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        browser.account = row.selected;
        FXLoginAction login(&browser, session);
        FXLogoutAction logout(&browser);
        EXPECT_EQ(login.Enabled(), row.login);
        EXPECT_EQ(logout.Enabled(), row.logout);
        EXPECT_TRUE(login.Visible());
        EXPECT_TRUE(logout.Visible());
    }

    // The action reports itself enabled for this account, so the refusal has to come from Run. Not
    // running straight afterwards, and no cmdGetSession call, show that no worker was started.
    browser.account = connecting;
    FXLoginAction login(&browser, session);
    login.Run();
    EXPECT_FALSE(login.Running());
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetSession")), 0);

    HostViewer viewer;
    viewer.account = offline;
    EXPECT_FALSE(FXLoginAction(&viewer, session).Enabled()) << "only the main window logs in";
    viewer.account = account;
    EXPECT_FALSE(FXLogoutAction(&viewer).Enabled());
}

TEST_F(LoginActions, ARememberedPasswordLogsInOnAWorkerWithoutADialog) {
    // The progress names the server as the account knew it before the session.
    const QString server = offline->Server()->Name();
    FXLoginAction action(&browser, session);
    action.Run();
    EXPECT_TRUE(action.Running()) << "the sequence runs on a worker";
    EXPECT_TRUE(offline->Connecting()) << "from the moment the login was chosen";
    // Chosen again while the first run is still busy. The single cmdLogin counted after Finish
    // covers this repeat as well as the separate action below.
    action.Run();
    // Another login path (a second window, the view-fax request) leaves the account alone too.
    FXLoginAction other(&browser, session);
    other.Run();
    EXPECT_FALSE(other.Running());
    // The worker changes the account, so the results may be read after this wait but not before
    // it.
    Finish(action);

    EXPECT_TRUE(offline->Online());
    EXPECT_FALSE(offline->Connecting());
    EXPECT_EQ(Logins(), 1) << "one login, however often it was chosen";
    EXPECT_TRUE(prompts.passwordDialogs.isEmpty());
    const QStringList messages = browser.ProgressMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.first(), QStringLiteral("LoginLoggingIntoServer ") + server);
    // An empty text is the progress reset, so it has to be the last message.
    EXPECT_TRUE(messages.last().isEmpty());
    EXPECT_FALSE(FXLoginAction(&browser, session).Enabled());
    EXPECT_TRUE(FXLogoutAction(&browser).Enabled());
}

TEST_F(LoginActions, WithoutARememberedPasswordTheDialogComesFirstAndACancelSendsNothing) {
    struct Row {
        const char* name;
        std::optional<QString> typed;
        bool online;
        int logins;
    };
    const Row rows[] = {
        {"the password typed", QStringLiteral("demo"), true, 1},
        {"the dialog cancelled", std::nullopt, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto asked = NewAccount(QStringLiteral("demo"), QString());
        asked->SetRememberPassword(false);
        browser.account = asked;
        prompts.passwordDialogs.clear();
        // One scripted answer for one dialog: a string is what the user typed, and nullopt is a
        // cancel.
        prompts.passwords = {row.typed};
        simulator.ResetCalls();

        FXLoginAction action(&browser, session);
        action.Run();
        Finish(action);

        EXPECT_EQ(prompts.passwordDialogs, QStringList{asked->Name()});
        EXPECT_TRUE(prompts.allOnUiThread);
        EXPECT_EQ(asked->Online(), row.online);
        EXPECT_FALSE(asked->Connecting());
        EXPECT_EQ(Logins(), row.logins);
        // A cancel must come before any traffic. The empty method list is stricter than a zero
        // login count, since it rules out other requests too.
        if (!row.online) {
            EXPECT_TRUE(Methods().isEmpty());
        }
    }
}

TEST_F(LoginActions, ARefusedPasswordLeavesTheAccountOfflineAndTheErrorShown) {
    // Announced before the run, because the refused login is going to report an error.
    services.ExpectErrors();
    const auto refused = NewAccount(QStringLiteral("demo"), QStringLiteral("wrong"));
    browser.account = refused;

    FXLoginAction action(&browser, session);
    action.Run();
    Finish(action);

    EXPECT_FALSE(refused->Online());
    EXPECT_FALSE(refused->Connecting());
    EXPECT_TRUE(browser.ProgressMessage().isEmpty());
    const auto errors = services.ReportedErrors();
    // An ASSERT, since the next line indexes the list and needs the entry to exist.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].type, QStringLiteral("FXCommandException"));
    EXPECT_TRUE(FXLoginAction(&browser, session).Enabled()) << "the user may try again at once";
}

TEST_F(LoginActions, LogoutEndsTheSessionOnTheServer) {
    browser.account = account;
    // Taken before the logout so that the same id can be looked up afterwards. This local hides
    // the fixture's member of the same name, which the logout action does not take.
    const QString session = account->SessionID();
    ASSERT_TRUE(OpenSessions().contains(session));

    FXLogoutAction action(&browser);
    action.Run();
    EXPECT_TRUE(action.Running()) << "the request runs on a worker";
    action.Run();
    Finish(action);

    EXPECT_FALSE(account->Online());
    EXPECT_FALSE(OpenSessions().contains(session));
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogout")), 1) << "the second run was refused";
    const QStringList messages = browser.ProgressMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.first(), QStringLiteral("LogoutLoggingOutOfServer ") + account->Server()->Name());
    EXPECT_TRUE(messages.last().isEmpty());
}
