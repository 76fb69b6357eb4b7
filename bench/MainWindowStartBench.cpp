// The client's start, from the launch of norvane-client, with ten accounts of the simulator
// that log in automatically, 100,000 faxes in their queues and 100,000 in the user's local
// folders:
//   main-window-start  to the first frame of its main window (goal under 1 s); the logins and
//                      loads go on after;
//   main-window-ready  to the first frame that shows the first account's incoming queue with
//                      all its rows, sorted (goal under 1.5 s). Each account shows the faxes of
//                      all users, all 100,000, and opens its incoming queue when it has logged
//                      in: the settings a user picks for that.
//   quit-time          with the main-window-ready set-up, from File > Quit, chosen once the list
//                      shows, to the end of the process (goal under 1 s): the ten logouts and
//                      the emptied queues included.
// The remembered passwords need a Secret Service on the session bus (scripts/bench starts one).

#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXUserFoldersFile.h"
#include "platform/SpecialFolders.h"

#include "BenchServerData.h"
#include "BenchServices.h"
#include "ListBench.h"
#include "support/ChildProcess.h"
#include "support/FaxServerSimulator.h"
#include "support/TemporaryHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int kAccounts = 10;
constexpr int kUserFolders = 5;
constexpr int kReportTimeoutMs = 60000;

QString UserName(int account) {
    return QStringLiteral("bench%1").arg(account + 1, 2, 10, QLatin1Char('0'));
}

// The folders the client keeps its files in, under the temporary home.
QString MadeFolder(const QString& parent, const QStringList& steps) {
    QString path = parent;
    for (const QString& step : steps)
        path += QLatin1Char('/') + step;
    if (!QDir().mkpath(path))
        throw std::runtime_error("a folder of the client cannot be made");
    return path;
}

QString ConfigurationFolder() {
    return MadeFolder(
        platform::SpecialFolders::PreferencesFolder(),
        {QStringLiteral("Norvane Fax"), QStringLiteral("Client"), QStringLiteral("Configuration")});
}

QString UserFaxesFolder() {
    return MadeFolder(
        platform::SpecialFolders::DocumentsFolder(),
        {QStringLiteral("Norvane Fax User Data"), QStringLiteral("Client"), QStringLiteral("User Faxes")});
}

// The accounts file, each account remembering its password in the Secret Service and logging in
// at start; with allIncoming it then shows the incoming faxes of all the server's users.
void WriteAccounts(const FaxServerSimulator& simulator, bool allIncoming) {
    QList<std::shared_ptr<FXAccount>> accounts;
    for (int index = 0; index < kAccounts; ++index) {
        auto account = FXAccount::New();
        account->SetName(QStringLiteral("Account of ") + UserName(index));
        account->Server()->SetAddress(simulator.Host());
        account->Server()->SetPort(simulator.Port());
        // The accounts file keeps the server by its URL.
        account->Server()->MakeURL();
        account->User()->SetName(UserName(index));
        account->User()->SetPassword(QStringLiteral("demo"));
        account->SetRememberPassword(true);
        account->SetLoginAutomatically(true);
        account->SetOpenIncomingOnLogin(allIncoming);
        account->SetShowAllUsersSetting(allIncoming);
        accounts << account;
    }
    FXAccountsFile(ConfigurationFolder()).Save(accounts);
}

// kUserFolders user folders that share BenchFaxes() received faxes.
void WriteUserFolders() {
    const QString location = UserFaxesFolder();
    QList<std::shared_ptr<FXLocalIncomingFolder>> folders;
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int index = 0; index < kUserFolders; ++index) {
        auto folder = std::make_shared<FXLocalIncomingFolder>();
        const QString name = QStringLiteral("Filed %1").arg(index + 1);
        folder->SetName(name);
        folder->SetJavaPath(FXUserFoldersFile::DefaultFolderFor(location, name) + QLatin1Char('/'));
        folder->Load();
        for (int fax = index; fax < BenchFaxes(); fax += kUserFolders) {
            auto item = std::make_shared<FXIncomingFax>();
            item->SetSender(QStringLiteral("Sender %1").arg(fax % 5000));
            item->SetSenderNumber(QStringLiteral("+1 555 %1").arg(fax, 7, 10, QLatin1Char('0')));
            item->SetSubject(QStringLiteral("Filed invoice %1").arg(fax));
            item->SetDateTime(start.addSecs(static_cast<qint64>(fax) * 311));
            item->SetPageCount(1 + fax % 12);
            item->SetViewed(true);
            folder->Append(item);
        }
        folder->Save();
        folders << folder;
    }
    FXUserFoldersFile(ConfigurationFolder(), location).Save(folders);
}

std::chrono::nanoseconds Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The time on the monotonic clock of the client's line "<marker><ns>"; none when the client ends
// or says nothing of the kind within the deadline.
std::optional<std::chrono::nanoseconds> ReportedTime(ChildProcess& client, const QByteArray& marker) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReportTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        const std::optional<QByteArray> line = client.ReadLine(int(left.count()));
        if (!line)
            return std::nullopt;
        if (line->startsWith(marker))
            return std::chrono::nanoseconds(line->mid(marker.size()).trimmed().toLongLong());
    }
}

// The time from the client's report line that starts with marker to the end of its process;
// none when it says nothing of the kind or does not end within the deadline.
std::optional<std::chrono::nanoseconds> TimeToExit(ChildProcess& client, const QByteArray& marker) {
    const std::optional<std::chrono::nanoseconds> from = ReportedTime(client, marker);
    if (!from)
        return std::nullopt;
    // Its output is read to its end, so that no full pipe holds the client up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReportTimeoutMs);
    const auto left = [&deadline] {
        return int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                              deadline - std::chrono::steady_clock::now())
                                              .count()));
    };
    while (client.ReadLine(left())) {
    }
    if (!client.WaitForExit(left()))
        return std::nullopt;
    return Monotonic() - *from;
}

// Each iteration launches the client and times the span that measure gives (none: the client
// never got there).
void TimeClient(benchmark::State& state, bool allIncoming,
                const std::function<std::optional<std::chrono::nanoseconds>(ChildProcess&)>& measure,
                const char* missing, double goal) {
    // kAccounts users, whose queues share the faxes.
    const QString data = WriteBenchServerData([](const QJsonObject& demo) {
        QJsonObject users;
        for (int account = 0; account < kAccounts; ++account)
            users[UserName(account)] = demo;
        return users;
    });
    FaxServerSimulator simulator(data, {}, kBenchServerStartTimeoutMs);
    WriteAccounts(simulator, allIncoming);
    WriteUserFolders();
    qputenv("NV_REPORT_FIRST_FRAME", "1");
    for (auto _ : state) {
        ChildProcess client(QStringLiteral(NV_CLIENT_PROGRAM), {}, ChildProcess::Output::CaptureWithErrors);
        const std::optional<std::chrono::nanoseconds> span = measure(client);
        client.Stop(30000);
        if (!span) {
            state.SkipWithError(missing);
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*span).count());
    }
    state.counters["goal_s"] = goal;
}

// Each iteration launches the client and times it until its report line that starts with marker.
void TimeClientStart(benchmark::State& state, bool allIncoming, const QByteArray& marker, const char* missing,
                     double goal) {
    TimeClient(
        state, allIncoming,
        [&marker](ChildProcess& client) -> std::optional<std::chrono::nanoseconds> {
            const std::chrono::nanoseconds launched = Monotonic();
            const std::optional<std::chrono::nanoseconds> reached = ReportedTime(client, marker);
            if (!reached)
                return std::nullopt;
            return *reached - launched;
        },
        missing, goal);
}

void MainWindowStart(benchmark::State& state) {
    TimeClientStart(state, false, "First frame ", "the main window showed no frame", 1);
}

void MainWindowReady(benchmark::State& state) {
    TimeClientStart(state, true, "List shown ", "the main window showed no list", 1.5);
}

void QuitTime(benchmark::State& state) {
    qputenv("NV_REPORT_QUIT", "1");
    TimeClient(
        state, true, [](ChildProcess& client) { return TimeToExit(client, "Quit "); },
        "the client did not quit once its list showed", 1);
    qunsetenv("NV_REPORT_QUIT");
}

} // namespace

BENCHMARK(MainWindowStart)
    ->Name("main-window-start")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(MainWindowReady)
    ->Name("main-window-ready")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(QuitTime)->Name("quit-time")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
    // The client's files go under the temporary home, which the client inherits.
    TemporaryHome home;
    QCoreApplication app(argc, argv);
    BenchServices services;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
