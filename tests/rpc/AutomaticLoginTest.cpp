#include "SessionFixture.h"

#include "rpc/workers/FXAutomaticLoginThread.h"
#include "support/OnWorker.h"

namespace {

class AutomaticLogin : public SessionTest {
protected:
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
    const auto unmarked = NewAccount(QStringLiteral("reception"), QStringLiteral("front desk"));
    registry.accounts << unmarked;
    const auto second = Marked(QStringLiteral("reception"), QStringLiteral("front desk"));

    OnWorker([&] { FXAutomaticLoginThread(&window).Run(); });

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
    simulator.ResetCalls();

    OnWorker([&] { FXAutomaticLoginThread(&window).Run(); });

    EXPECT_EQ(prompts.passwordDialogs, QStringList{"Account of demo"});
    EXPECT_FALSE(asked->Online());
    EXPECT_FALSE(after->Online());
    EXPECT_TRUE(LoginLines().isEmpty());
    EXPECT_TRUE(Methods().isEmpty());
}

TEST_F(AutomaticLogin, ATypedPasswordLogsTheAccountIn) {
    const auto asked = Marked(QStringLiteral("reception"), QString(), false);
    prompts.passwords = {QStringLiteral("front desk")};
    OnWorker([&] { FXAutomaticLoginThread(&window).Run(); });
    EXPECT_TRUE(asked->Online());
    EXPECT_EQ(sessionServices.failuresReported, 0);
}
