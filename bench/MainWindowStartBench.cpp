// The client's start, from the launch of norvane-client, with ten accounts of the simulator
// that log in automatically, 100,000 faxes in their queues and 100,000 in the user's local
// folders:
//   main-window-start  to the first frame of its main window (goal under 1 s); the logins and
//                      loads go on after;
//   main-window-ready  to the first frame that shows the first account's incoming queue with
//                      all its rows, sorted (goal under 1.5 s). Each account shows the faxes of
//                      all users, all 100,000, and opens its incoming queue when it has logged
//                      in: the settings a user picks for that.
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

#include <chrono>
#include <ctime>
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

// Each iteration launches the client and times it until its report line that starts with marker.
void TimeClientStart(benchmark::State& state, bool allIncoming, const QByteArray& marker, const char* missing,
                     double goal) {
    // kAccounts users, whose queues share the faxes.
    FaxServerSimulator simulator(WriteBenchServerData([](const QJsonObject& demo) {
        QJsonObject users;
        for (int account = 0; account < kAccounts; ++account)
            users[UserName(account)] = demo;
        return users;
    }));
    WriteAccounts(simulator, allIncoming);
    WriteUserFolders();
    qputenv("NV_REPORT_FIRST_FRAME", "1");
    for (auto _ : state) {
        const std::chrono::nanoseconds launched = Monotonic();
        ChildProcess client(QStringLiteral(NV_CLIENT_PROGRAM), {}, ChildProcess::Output::CaptureWithErrors);
        const std::optional<std::chrono::nanoseconds> reached = ReportedTime(client, marker);
        client.Stop(30000);
        if (!reached) {
            state.SkipWithError(missing);
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*reached - launched).count());
    }
    state.counters["goal_s"] = goal;
}

void MainWindowStart(benchmark::State& state) {
    TimeClientStart(state, false, "First frame ", "the main window showed no frame", 1);
}

void MainWindowReady(benchmark::State& state) {
    TimeClientStart(state, true, "List shown ", "the main window showed no list", 1.5);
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
