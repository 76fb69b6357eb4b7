#include "SessionFixture.h"

#include "rpc/workers/FXNewAccountControls.h"
#include "rpc/workers/FXNewAccountGetPrivilegesThread.h"
#include "rpc/workers/FXNewAccountGetUsersThread.h"
#include "support/OnWorker.h"

#include <QJsonDocument>

namespace {

class TestNewAccountWindow : public FXNewAccountControls {
public:
    void AddUserRow(const QString& name) override { rows << name; }
    void SortUserList() override { rows.sort(); }
    void SetChasingArrowsVisible(bool visible) override { arrows = visible; }
    void SetLoginAutomaticallyEnabled(bool enabled) override { automaticEnabled = enabled; }
    bool LoginAutomaticallyEnabled() const override { return automaticEnabled; }
    void SetLoginAutomaticallyChecked(bool checked) override { automaticChecked = checked; }
    void SetCreateEnabled(bool enabled) override { create = enabled; }

    QStringList rows;
    bool arrows = true;
    bool automaticEnabled = true;
    bool automaticChecked = true;
    bool create = false;
};

} // namespace

TEST_F(SessionTest, TheUsersWorkerListsTheServersUsersSortedWithoutLoggingIn) {
    simulator.MergeData(QJsonDocument::fromJson(R"({"users": {"anna": {"password": "x"}}})").object());
    const auto account = NewAccount(QString(), QString());
    TestNewAccountWindow window;
    OnWorker([&] { FXNewAccountGetUsersThread(account, &window).Run(); });
    EXPECT_EQ(window.rows, (QStringList{"anna", "demo", "reception"}));
    EXPECT_FALSE(window.arrows);
    EXPECT_EQ(account->Server()->Groups().size(), 3);
    EXPECT_FALSE(account->Online());
}

TEST_F(SessionTest, ThePrivilegesWorkerOffersAutomaticLoginOnlyWhereTheServerAllowsIt) {
    simulator.MergeData(
        QJsonDocument::fromJson(R"({"users": {"reception": {"privileges": {"AutoLogin": false}}}})")
            .object());
    const auto account = NewAccount(QStringLiteral("reception"), QString());
    TestNewAccountWindow window;
    OnWorker([&] { FXNewAccountGetUsersThread(account, &window).Run(); });
    OnWorker([&] { FXNewAccountGetPrivilegesThread(account, &window).Run(); });
    EXPECT_FALSE(window.automaticEnabled);
    EXPECT_FALSE(window.automaticChecked);
    EXPECT_TRUE(window.create);

    // A refused request still lets the user create the account, without automatic login.
    account->User()->SetName(QStringLiteral("nobody"));
    window = TestNewAccountWindow();
    OnWorker([&] { FXNewAccountGetPrivilegesThread(account, &window).Run(); });
    EXPECT_FALSE(window.automaticEnabled);
    EXPECT_FALSE(window.automaticChecked);
    EXPECT_TRUE(window.create);
    EXPECT_FALSE(window.arrows);
}
