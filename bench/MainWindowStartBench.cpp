// The client's start: from the launch of norvane-client to the first frame of its main window,
// with ten accounts of the simulator that log in automatically, 100,000 faxes in their queues
// and 100,000 in the user's local folders. Goal: under 1 s; the logins and loads go on after.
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
constexpr int kFirstFrameTimeoutMs = 60000;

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
// at start.
void WriteAccounts(const FaxServerSimulator& simulator) {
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

// The client's "First frame <ns>" line, its time on the monotonic clock; none when the client
// ends or says nothing of the kind within the deadline.
std::optional<std::chrono::nanoseconds> FirstFrame(ChildProcess& client) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFirstFrameTimeoutMs);
    const QByteArray marker("First frame ");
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

void MainWindowStart(benchmark::State& state) {
    // kAccounts users, whose queues share the faxes.
    FaxServerSimulator simulator(WriteBenchServerData([](const QJsonObject& demo) {
        QJsonObject users;
        for (int account = 0; account < kAccounts; ++account)
            users[UserName(account)] = demo;
        return users;
    }));
    WriteAccounts(simulator);
    WriteUserFolders();
    qputenv("NV_REPORT_FIRST_FRAME", "1");
    for (auto _ : state) {
        const std::chrono::nanoseconds launched = Monotonic();
        ChildProcess client(QStringLiteral(NV_CLIENT_PROGRAM), {}, ChildProcess::Output::CaptureWithErrors);
        const std::optional<std::chrono::nanoseconds> frame = FirstFrame(client);
        client.Stop(30000);
        if (!frame) {
            state.SkipWithError("the main window showed no frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*frame - launched).count());
    }
    state.counters["goal_s"] = 1;
}

} // namespace

BENCHMARK(MainWindowStart)
    ->Name("main-window-start")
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
