#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"

#include "support/ChildProcess.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr int kUsualPort = 28061;

// The demo home's accounts as scripts/run leaves them for the client, read as the client reads them.
class DemoHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(mFolder).removeRecursively();
        QDir().mkpath(mFolder);
    }

    // Runs the helper for a simulator on port; false when it failed.
    bool Prepare(int port) {
        ChildProcess helper(QStringLiteral("python3"),
                            {QStringLiteral(NV_TEST_SOURCE_DIR "/scripts/demo_home.py"),
                             QStringLiteral("--accounts"), file.File(), QStringLiteral("--record"), mRecord,
                             QStringLiteral("--port"), QString::number(port), QStringLiteral("--usual-port"),
                             QString::number(kUsualPort)});
        return helper.WaitForExit(10000) == 0;
    }

    void Write(const QString& path, const QByteArray& content) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // One login element per (name, server address).
    void WriteAccounts(const QList<std::pair<QString, QString>>& accounts) {
        QByteArray xml = "<?xml version='1.0' encoding='UTF-8'?>\n<logins version=\"1.1\">";
        for (const auto& [name, address] : accounts)
            xml += "<login name=\"" + name.toUtf8() +
                   "\"><user name=\"demo\" password=\"\"/><server address=\"" + address.toUtf8() +
                   "\" name=\"Server\"/><autologin>false</autologin></login>";
        Write(file.File(), xml + "</logins>");
    }

    // The server address of each account, in file order.
    QStringList Addresses() {
        QStringList addresses;
        for (const std::shared_ptr<FXAccount>& account : FXAccountsFile(mFolder).Load())
            addresses << account->Server()->URL();
        return addresses;
    }

    TestServices services;
    QString mFolder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("demo-accounts"));
    QString mRecord = QDir(TemporaryHome::Path()).filePath(QStringLiteral("demo-server-port"));
    FXAccountsFile file{mFolder};
};

} // namespace

TEST_F(DemoHomeTest, AFreshHomeHasTheDemoAccountLoggingInAtTheStartAgainstTheDemoServer) {
    QFile::remove(mRecord);
    ASSERT_TRUE(Prepare(kUsualPort));
    const auto accounts = FXAccountsFile(mFolder).Load();
    ASSERT_EQ(accounts.size(), 1);
    const std::shared_ptr<FXAccount>& demo = accounts[0];
    EXPECT_EQ(demo->Name(), QStringLiteral("Demo"));
    EXPECT_EQ(demo->User()->Name(), QStringLiteral("demo"));
    EXPECT_TRUE(demo->LoginAutomatically());
    EXPECT_TRUE(demo->RememberPassword());
    EXPECT_EQ(demo->Server()->URL(), QStringLiteral("http://127.0.0.1:28061/RPC2"));
    EXPECT_EQ(demo->Server()->Port(), kUsualPort);

    // The user's own choice stays from one run to the next.
    WriteAccounts({{QStringLiteral("Demo"), QStringLiteral("http://127.0.0.1:28061/RPC2")}});
    ASSERT_TRUE(Prepare(kUsualPort));
    EXPECT_FALSE(FXAccountsFile(mFolder).Load().value(0)->LoginAutomatically());
}

// Every account that pointed at the demo server follows it to a fallback port and back, in the
// form it was typed; accounts of other servers stay.
TEST_F(DemoHomeTest, EveryAccountOfTheDemoServerFollowsItsPort) {
    Write(mRecord, "41000\n");
    WriteAccounts({{QStringLiteral("Demo"), QStringLiteral("http://127.0.0.1:28061/RPC2")},
                   {QStringLiteral("Typed by name"), QStringLiteral("http://localhost:41000/RPC2")},
                   {QStringLiteral("IPv6"), QStringLiteral("http://[::1]:41000/RPC2")},
                   {QStringLiteral("Other machine"), QStringLiteral("https://fax.example.org:41000/RPC2")},
                   {QStringLiteral("Other local server"), QStringLiteral("http://127.0.0.1:9999/RPC2")}});

    ASSERT_TRUE(Prepare(35000));
    EXPECT_EQ(Addresses(), (QStringList{"http://127.0.0.1:35000/RPC2", "http://localhost:35000/RPC2",
                                        "http://[::1]:35000/RPC2", "https://fax.example.org:41000/RPC2",
                                        "http://127.0.0.1:9999/RPC2"}));

    ASSERT_TRUE(Prepare(kUsualPort));
    EXPECT_EQ(Addresses(), (QStringList{"http://127.0.0.1:28061/RPC2", "http://localhost:28061/RPC2",
                                        "http://[::1]:28061/RPC2", "https://fax.example.org:41000/RPC2",
                                        "http://127.0.0.1:9999/RPC2"}));
}

// A demo home from before the record: its first account was the one pointed at the demo server.
TEST_F(DemoHomeTest, AHomeWithoutARecordTakesItsFirstAccountsPortAsTheDemoServers) {
    QFile::remove(mRecord);
    WriteAccounts({{QStringLiteral("Demo"), QStringLiteral("http://127.0.0.1:45678/RPC2")},
                   {QStringLiteral("Added"), QStringLiteral("http://127.0.0.1:45678/RPC2")},
                   {QStringLiteral("Other local server"), QStringLiteral("http://127.0.0.1:9999/RPC2")}});
    ASSERT_TRUE(Prepare(kUsualPort));
    EXPECT_EQ(Addresses(), (QStringList{"http://127.0.0.1:28061/RPC2", "http://127.0.0.1:28061/RPC2",
                                        "http://127.0.0.1:9999/RPC2"}));
}
