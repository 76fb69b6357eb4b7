/*
 * Runs two workers against the simulated server of the shared fixture: one answers the server's
 * user names, the other says whether the user named in the account may log in automatically. Both
 * take the account itself and run through OnWorker, so a change to the account between two runs
 * changes what the next run asks.
 */
#include "SessionFixture.h"

#include "rpc/workers/FXNewAccountGetPrivilegesThread.h"
#include "rpc/workers/FXNewAccountGetUsersThread.h"
#include "support/OnWorker.h"

#include <QJsonDocument>

TEST_F(SessionTest, TheUsersWorkerAnswersTheServersUsersWithoutLoggingIn) {
    simulator.MergeData(QJsonDocument::fromJson(R"({"users": {"anna": {"password": "x"}}})").object());
    const auto account = NewAccount(QString(), QString());
    QStringList users = OnWorker([&] { return FXNewAccountGetUsersThread(account).Run(); });
    // Sorting keeps the comparison independent of the order in which the names are answered.
    users.sort();
    EXPECT_EQ(users, (QStringList{"anna", "demo", "reception"}));
    EXPECT_EQ(account->Server()->Groups().size(), 3);
    EXPECT_FALSE(account->Online());
    EXPECT_TRUE(OnWorker([] { return FXNewAccountGetUsersThread(nullptr).Run(); }).isEmpty());
}

TEST_F(SessionTest, ThePrivilegesWorkerAllowsAutomaticLoginOnlyWhereTheServerAllowsIt) {
    simulator.MergeData(
        QJsonDocument::fromJson(R"({"users": {"reception": {"privileges": {"AutoLogin": false}}}})")
            .object());
    const auto account = NewAccount(QStringLiteral("reception"), QString());
    OnWorker([&] { return FXNewAccountGetUsersThread(account).Run(); });
    EXPECT_FALSE(OnWorker([&] { return FXNewAccountGetPrivilegesThread(account).Run(); }));
    // Only the name changes: the merged data bars automatic login for reception and says nothing
    // about demo.
    account->User()->SetName(QStringLiteral("demo"));
    EXPECT_TRUE(OnWorker([&] { return FXNewAccountGetPrivilegesThread(account).Run(); }));

    // A refused request is no failure: the account can still be made, without automatic login.
    account->User()->SetName(QStringLiteral("nobody"));
    EXPECT_FALSE(OnWorker([&] { return FXNewAccountGetPrivilegesThread(account).Run(); }));
}
