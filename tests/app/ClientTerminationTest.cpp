#include "AppFixture.h"

#include "model/FXAccountsFile.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Where the server keeps the client, which logged in by itself at start, when the termination
// request comes.
struct Stall {
    const char* name;
    const char* method;
    // Reached by the start-up's login before the request comes.
    const char* reached;
    bool logoutStalls;
    const char* data;
};

void PrintTo(const Stall& stall, std::ostream* out) {
    *out << stall.name;
}

const Stall kStalls[] = {
    {"QueueLoad", "cmdGetMyQueueItems", "cmdGetMyQueueItems", false, "{}"},
    {"AddressBookUpload", "cmdPutClientAddressBook", "cmdPutClientAddressBook", false,
     R"({"users": {"demo": {"settings": {"ClientABExists": false}}}})"},
    {"Logout", "cmdLogout", "cmdGetMyQueueItems", true, "{}"},
};

// The real client on the test's home, with an account that logs in automatically with its
// password in the test session's Secret Service.
class ClientTermination : public AppFixture, public ::testing::WithParamInterface<Stall> {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
            GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
        AppFixture::SetUp();
    }
    // The entry stays in the session's throw-away keyring: the cases run side by side and
    // share it (one server address, one user), so none may take it from another.

    void WriteAccount(const FaxServerSimulator& simulator) {
        mAccount = DemoAccount(simulator, QStringLiteral("Desk"));
        SaveAutomaticLogin(mAccount);
    }

    std::shared_ptr<FXAccount> mAccount;
};

} // namespace

TEST_P(ClientTermination, EndsWithEverythingSavedAndTheLogoutsBoundedWhereverTheServerStalls) {
    const Stall& stall = GetParam();
    FaxServerSimulator simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    simulator.MergeData(QJsonDocument::fromJson(stall.data).object());
    // Longer than any test may run: only the quit ends the wait.
    simulator.SetFault(QLatin1String(stall.method), QJsonObject{{QStringLiteral("delay"), 60}});
    WriteAccount(simulator);
    const QString userData = mApp->ClientSession().UserDataFolder();
    QDir(userData).removeRecursively();

    ChildProcess client(QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-client"), {});
    ASSERT_TRUE(WaitFor([&] { return simulator.CallCount(QLatin1String(stall.reached)) >= 1; }, 15000))
        << "the start did not log in";
    ASSERT_TRUE(client.Running());
    client.Stop(12000);
    EXPECT_EQ(client.WaitForExit(0), 0) << "ended by its own close sequence";

    const QStringList logged = LogMessages(userData);
    const qsizetype saved = logged.indexOf(QStringLiteral("Saving local folders"));
    ASSERT_GE(saved, 0);
    EXPECT_LT(saved, logged.indexOf(QStringLiteral("Disconnecting accounts...")))
        << "saved before the logouts";
    EXPECT_EQ(logged.contains(QStringLiteral("The logouts took too long and were cancelled")),
              stall.logoutStalls);
    EXPECT_TRUE(logged.last().startsWith(QLatin1Char('-')));
    if (stall.logoutStalls) {
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogout")), 1);
    }
    const QList<std::shared_ptr<FXAccount>> kept =
        FXAccountsFile(mApp->ClientSession().ConfigurationFolder()).Load();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0]->LoginAutomatically());
}

INSTANTIATE_TEST_SUITE_P(Stalls, ClientTermination, ::testing::ValuesIn(kStalls),
                         [](const auto& info) { return std::string(info.param.name); });
