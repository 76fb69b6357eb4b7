#include "AppFixture.h"

#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/workers/FXLoginThread.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/OnWorker.h"

#include <QJsonDocument>

#include <QJsonObject>
#include <QTimer>

#include <chrono>
#include <csignal>

namespace {

using namespace std::chrono_literals;

// Where the server keeps the client waiting when the termination request comes.
struct Stall {
    const char* name;
    const char* method;
    // The login is still running: its request waits on the server.
    bool duringLogin;
    // What the simulator's data holds apart from the demo's, so that the login gets there.
    const char* data;
};

void PrintTo(const Stall& stall, std::ostream* out) {
    *out << stall.name;
}

const Stall kStalls[] = {
    {"Settings", "cmdGetMySettings", true, "{}"},
    {"ServerUsers", "cmdGetRegisteredUsersList", true, "{}"},
    {"QueueList", "cmdGetMyQueueItems", true, "{}"},
    {"AddressBookUpload", "cmdPutClientAddressBook", true,
     R"({"users": {"demo": {"settings": {"ClientABExists": false}}}})"},
    {"Logout", "cmdLogout", false, "{}"},
};

class QuitOnTermination : public AppFixture, public ::testing::WithParamInterface<Stall> {};

qsizetype IndexOf(const QStringList& lines, const QString& line) {
    return lines.indexOf(line);
}

} // namespace

TEST_P(QuitOnTermination, SavesEverythingBeforeTheLogoutsAndWaitsForThemOnlyTheirBound) {
    const Stall& stall = GetParam();
    FaxServerSimulator simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    simulator.MergeData(QJsonDocument::fromJson(stall.data).object());
    Open();
    // The client keeps no address book of its own yet, so a login that loaded the server's would
    // stop there.
    AppServices::Preferences()->SetSetting(QStringLiteral("LoadServerAddressBook"), false);
    auto account = DemoAccount(simulator, QStringLiteral("Front desk"));
    account->SetRememberPassword(true);
    mApp->ClientSession().AppendAccount(account);

    // Longer than any test may run: only cancelling or the bound ends the wait.
    simulator.SetFault(QLatin1String(stall.method), QJsonObject{{QStringLiteral("delay"), 60}});
    platform::WorkerThread login([&] { FXLoginThread(account, nullptr, false).Run(); });
    if (stall.duringLogin) {
        login.Start();
        ASSERT_TRUE(WaitFor([&] { return simulator.CallCount(QLatin1String(stall.method)) >= 1; }));
    } else {
        OnWorker([&] {
            FXAccountRequests(account).RequestSession();
            FXAccountRequests(account).Login();
        });
        ASSERT_TRUE(account->Online());
    }

    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(mApp->exec(), 0);
    platform::UiThread::EndLoop();
    platform::UiThread::Resume();
    mApp->Event_Close();

    if (stall.duringLogin) {
        ASSERT_TRUE(login.WaitForEnd(20s)) << "the quit did not cancel the login";
        ASSERT_TRUE(login.Failure());
        EXPECT_THROW(std::rethrow_exception(login.Failure()), CancelledException);
    }
    const QStringList logged = LogMessages(mApp->ClientSession().UserDataFolder());
    const qsizetype saved = IndexOf(logged, QStringLiteral("Saving local folders"));
    const qsizetype disconnecting = IndexOf(logged, QStringLiteral("Disconnecting accounts..."));
    ASSERT_GE(saved, 0);
    EXPECT_LT(saved, disconnecting) << "every file is saved before the first logout";
    EXPECT_EQ(logged.contains(QStringLiteral("The logouts took too long and were cancelled")),
              !stall.duringLogin);
    EXPECT_TRUE(logged.last().startsWith(QLatin1Char('-')));
    EXPECT_TRUE(QFileInfo::exists(QDir(mApp->ClientSession().ConfigurationFolder())
                                      .filePath(QStringLiteral("Norvane Ziz Arurod User Logins"))));
}

INSTANTIATE_TEST_SUITE_P(Stalls, QuitOnTermination, ::testing::ValuesIn(kStalls),
                         [](const auto& info) { return std::string(info.param.name); });
