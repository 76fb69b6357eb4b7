/*
 * Runs FXAutomaticLoginThread over the accounts in the registry and checks which of them end up
 * online, whom the password dialog asked for and what was logged or reported. Accounts are tried
 * in registry order, so the order in which a test adds them matters. A failed login lets the run
 * go on, while a cancelled password dialog ends it.
 */
#include "SessionFixture.h"

#include "model/FXAccountsFile.h"
#include "rpc/workers/FXAutomaticLoginThread.h"
#include "support/NoSecretService.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

namespace {

class AutomaticLogin : public SessionTest {
protected:
    // Creates an account marked for automatic login and appends it to the registry. An empty
    // password with remembered set to false leads to the password dialog.
    std::shared_ptr<FXAccount> Marked(const QString& user, const QString& password, bool remembered = true) {
        auto account = NewAccount(user, password);
        account->SetLoginAutomatically(true);
        account->SetRememberPassword(remembered);
        registry.accounts << account;
        return account;
    }

    QStringList LoginLines() const { return services.LogLines().filter(QStringLiteral("Login account: ")); }

    TestProgress window;
};

} // namespace

TEST_F(AutomaticLogin, AFailedAccountIsReportedAndTheNextMarkedOneStillLogsIn) {
    const auto failing = Marked(QStringLiteral("demo"), QStringLiteral("wrong"));
    // It has the same user and password as the second marked account, so only the missing mark can
    // explain why it stays offline.
    const auto unmarked = NewAccount(QStringLiteral("reception"), QStringLiteral("front desk"));
    registry.accounts << unmarked;
    const auto second = Marked(QStringLiteral("reception"), QStringLiteral("front desk"));

    OnWorker([&] { FXAutomaticLoginThread(&window, session).Run(); });

    EXPECT_FALSE(failing->Online());
    EXPECT_FALSE(unmarked->Online());
    EXPECT_TRUE(second->Online());
    EXPECT_EQ(sessionServices.failuresReported, 1);
    EXPECT_EQ(LoginLines(),
              (QStringList{"Login account: Account of demo", "Login account: Account of reception"}));
}

TEST_F(AutomaticLogin, AnOnlineAccountIsSkippedAndACancelledPasswordEndsTheRun) {
    const auto online = OnlineAccount();
    online->SetLoginAutomatically(true);
    registry.accounts << online;
    const auto asked = Marked(QStringLiteral("demo"), QString(), false);
    const auto after = Marked(QStringLiteral("reception"), QStringLiteral("front desk"));
    // Clears the calls made while the first account was logged in, so the empty method list below
    // speaks for the run alone.
    simulator.ResetCalls();

    OnWorker([&] { FXAutomaticLoginThread(&window, session).Run(); });

    // No answer was put into prompts.passwords, so the dialog counts as cancelled. The run stops
    // there, and the last account is not tried although its password is right.
    EXPECT_EQ(prompts.passwordDialogs, QStringList{"Account of demo"});
    EXPECT_FALSE(asked->Online());
    EXPECT_FALSE(after->Online());
    EXPECT_TRUE(LoginLines().isEmpty());
    EXPECT_TRUE(Methods().isEmpty());
}

TEST_F(AutomaticLogin, ATypedPasswordLogsTheAccountIn) {
    const auto asked = Marked(QStringLiteral("reception"), QString(), false);
    // The answer that the password dialog will give.
    prompts.passwords = {QStringLiteral("front desk")};
    OnWorker([&] { FXAutomaticLoginThread(&window, session).Run(); });
    EXPECT_TRUE(asked->Online());
    EXPECT_EQ(sessionServices.failuresReported, 0);
}

// An older release kept the password in the accounts file, each character one code higher. Where
// no keyring takes it at the next save, the file still holds none: the user hears of it once and
// types it at the next login.
TEST_F(AutomaticLogin, AnOlderReleasesPasswordThatNoKeyringTakesIsAskedForAtTheNextLogin) {
    const NoSecretService noSecretService;
    if (!noSecretService.Taken())
        GTEST_SKIP() << "this process reached a Secret Service before the test took the session bus away";

    services.SetText(QStringLiteral("PasswordsNotKeptMessage"), QStringLiteral("not kept: ~1"));
    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("older"));
    QDir().mkpath(folder);
    FXAccountsFile file(folder);
    {
        // The enclosing block closes the file, so all of it is written before Load reads it.
        QFile older(file.File());
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(
            QStringLiteral("<logins version=\"1.1\"><login name=\"Desk\">"
                           "<user name=\"demo\" password=\"efnp\"/><server address=\"http://%1:%2/RPC2\"/>"
                           "<autologin>true</autologin><rememberpassword>true</rememberpassword>"
                           "</login></logins>")
                .arg(simulator.Host())
                .arg(simulator.Port())
                .toUtf8());
    }
    const auto older = file.Load();
    ASSERT_EQ(older.size(), 1);
    // Load takes each character back by one code: e, f, n, p become d, e, m, o.
    EXPECT_EQ(older[0]->User()->Password(), QStringLiteral("demo"));
    OnWorker([&] { file.Save(older); });
    // The second save meets the same lack of a keyring, and the alert count below must still be 1.
    OnWorker([&] { file.Save(older); });
    ASSERT_EQ(services.Alerts().size(), 1) << "told once";
    EXPECT_TRUE(services.Alerts()[0].contains(QStringLiteral("Desk"))) << services.Alerts()[0].toStdString();
    QFile saved(file.File());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    EXPECT_TRUE(content.contains("password=\"\"")) << content.toStdString();
    EXPECT_EQ(content.count("demo"), 1) << "only as the user's name";
    EXPECT_FALSE(content.contains("efnp"));

    // The accounts are read anew from disk, since those in older still hold the password in memory
    // and would log in without asking.
    const auto next = FXAccountsFile(folder).Load();
    ASSERT_EQ(next.size(), 1);
    registry.accounts = next;
    prompts.passwords = {QStringLiteral("demo")};
    OnWorker([&] { FXAutomaticLoginThread(&window, session).Run(); });
    EXPECT_EQ(prompts.passwordDialogs, QStringList{"Desk"});
    EXPECT_TRUE(next[0]->Online());
}
