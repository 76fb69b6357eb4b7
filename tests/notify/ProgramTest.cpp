/*
 * Runs the notifier binary as a child process against a simulated fax server and judges it from
 * outside: by exit code, log lines, the calls the simulator recorded and the files left in the
 * configuration folder. Tests that need an account write one pointing at the simulator, may queue
 * a fax or set a fault, and wait for a call or a log line before they go on. Log lines are
 * consumed as they are read, so successive waits must follow the order in which the program logs.
 */
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

const QString kProgram = QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-notify");

QString ConfigurationFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Norvane Fax/Client/Configuration");
}

QString AccountsFile() {
    return ConfigurationFolder() + QStringLiteral("/Norvane Ziz Arurod User Logins");
}

QByteArray ReadBytes(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The real program on the test's home, with cycles a fifth of a second apart.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json")) {
        // Set in the constructor, before a test body can start the program.
        qputenv("NV_NOTIFY_PERIOD_MS", "200");
    }
    // Without this the short cycle would stay in the environment of later tests in the same
    // process.
    ~ProgramTest() override { qunsetenv("NV_NOTIFY_PERIOD_MS"); }

    // An accounts file with one account of the simulator's user "demo" that shows its notices.
    // The password is held in the file's older form, so that no keyring is needed to log in.
    QByteArray WriteAccounts(const QString& password = QStringLiteral("efnp")) {
        EXPECT_TRUE(QDir().mkpath(ConfigurationFolder()));
        // The first arg call fills %1 and %2 in one pass, and the next takes the lowest marker
        // left, %3, for the port. The password goes in unescaped, so it must hold no such marker
        // and no XML special characters.
        const QByteArray content =
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<logins version=\"1.1\"><login name=\"Desk\">"
                "<user name=\"demo\" password=\"%1\"/><server address=\"http://%2:%3/RPC2\"/>"
                "<rememberpassword>true</rememberpassword><notifywindow>true</notifywindow>"
                "<shownotifications>true</shownotifications></login></logins>\n")
                .arg(password, simulator.Host())
                .arg(simulator.Port())
                .toUtf8();
        // Opening for writing empties the file, so a broken one is replaced whole. The buffer is
        // flushed when the file closes on return, before the test goes on.
        QFile out(AccountsFile());
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return content;
    }

    int AddIncoming() {
        const QJsonObject item{{"Owner", "demo"}, {"Subject", "Invoice"}, {"Date", "2026-12-31 10:00:00"}};
        const QJsonObject added =
            simulator.ChangeQueues({{"incoming", QJsonObject{{"add", QJsonArray{item}}}}});
        // The answer lists the new IDs under the queue's name; one item was added, so its ID is
        // the first.
        return added.value("incoming").toArray().at(0).toInt();
    }

    // Reads the program's log until a line holds the text; the lines read go to seen.
    static bool WaitForLine(ChildProcess& program, const QString& text, QStringList& seen) {
        // The limit is checked between reads, so the last read may run past it. A read without a
        // line ends the search just when the program has stopped too; a quiet program is given
        // more time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::optional<QByteArray> line = program.ReadLine(1000);
            if (!line) {
                if (!program.Running())
                    return false;
                continue;
            }
            // Kept even when it does not match, so that a failing test can print what the program
            // logged instead.
            seen << QString::fromUtf8(*line);
            if (seen.last().contains(text))
                return true;
        }
        return false;
    }

    FaxServerSimulator simulator;
};

TEST_F(ProgramTest, WithoutAnAccountsFileItMakesTheFoldersAndEnds) {
    ChildProcess program(kProgram, {});
    EXPECT_EQ(program.WaitForExit(20000), 0);
    EXPECT_TRUE(QFileInfo(ConfigurationFolder()).isDir());
    EXPECT_FALSE(QFileInfo::exists(AccountsFile()));
}

TEST_F(ProgramTest, AnActiveAccountIsPolledAndLoggedOutWhenTheProgramIsEndedMidPoll) {
    const QByteArray accounts = WriteAccounts();
    // The delay holds the answer back, so that the second copy starts and the stop arrives while
    // the first copy is still inside its poll.
    simulator.SetFault(QStringLiteral("cmdGetQueueActivity"), {{"delay", 10}});
    ChildProcess program(kProgram, {});
    ASSERT_TRUE(
        WaitFor([&] { return simulator.CallCount(QStringLiteral("cmdGetQueueActivity")) >= 1; }, 20000));

    // A second copy finds the first one running and leaves it the work.
    ChildProcess second(kProgram, {});
    EXPECT_EQ(second.WaitForExit(20000), 0);
    EXPECT_TRUE(program.Running());

    program.Stop(20000);
    // Stop has already waited, so a wait of 0 just fetches the exit code. The single logout shows
    // that an interrupted poll still closes its session.
    EXPECT_EQ(program.WaitForExit(0), 0);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogout")), 1);
    EXPECT_EQ(ReadBytes(AccountsFile()), accounts);
    // Hidden entries are listed too, so a lock or temporary file left beside the accounts would
    // fail here.
    EXPECT_EQ(QDir(ConfigurationFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QFileInfo(AccountsFile()).fileName()}));
}

TEST_F(ProgramTest, ItPresentsItselfAsTheNotifier) {
    WriteAccounts();
    const int id = AddIncoming();
    ChildProcess program(kProgram, {}, ChildProcess::Output::CaptureWithErrors);
    QStringList log;
    ASSERT_TRUE(WaitForLine(program, QStringLiteral("Announcing fax %1").arg(id), log))
        << log.join('\n').toStdString();
    program.Stop(20000);

    // Without this flag the loop would pass just as well if no session request had been recorded.
    bool sessionSeen = false;
    for (const QJsonValue value : simulator.Requests()) {
        const QJsonObject request = value.toObject();
        if (request.value("key").toString() != QStringLiteral("cmdGetSession"))
            continue;
        sessionSeen = true;
        EXPECT_TRUE(request.value("user_agent").toString().startsWith(QStringLiteral("Norvane Agent ")));
        EXPECT_TRUE(request.value("user_agent").toString().endsWith(QStringLiteral("; Linux Qt")));
        // The identity is the first parameter of the session call. SharedFilesTest expects the
        // same type and API version on the accounts the notifier loads.
        const QJsonObject identity = request.value("params").toArray().at(0).toObject();
        EXPECT_EQ(identity.value("Type").toInt(), 3);
        EXPECT_EQ(identity.value("API").toString(), QStringLiteral("1.3"));
    }
    EXPECT_TRUE(sessionSeen);
}

TEST_F(ProgramTest, AnAccountsFileThatCannotBeReadYetIsReadAgainAtEachCycle) {
    ASSERT_TRUE(QDir().mkpath(ConfigurationFolder()));
    const QByteArray broken = "<logins version=\"1.1\"><login name=\"Desk\"";
    {
        // The inner block closes the file, and so flushes it, before the program starts.
        QFile out(AccountsFile());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(broken);
    }
    ChildProcess program(kProgram, {}, ChildProcess::Output::CaptureWithErrors);
    QStringList log;
    ASSERT_TRUE(WaitForLine(program, QStringLiteral("The accounts could not be read"), log));
    // The first wait used up its line, so this one needs a second failure to be logged.
    ASSERT_TRUE(WaitForLine(program, QStringLiteral("The accounts could not be read"), log))
        << "at the next cycle";
    EXPECT_EQ(ReadBytes(AccountsFile()), broken);

    // The file is repaired while the program runs, so the announcement proves that it is picked up
    // without a restart.
    WriteAccounts();
    const int id = AddIncoming();
    ASSERT_TRUE(WaitForLine(program, QStringLiteral("Announcing fax %1 of Desk").arg(id), log))
        << log.join('\n').toStdString();
    program.Stop(20000);
    EXPECT_EQ(program.WaitForExit(0), 0);
}

TEST_F(ProgramTest, SigtermEndsItAfterItShowedItsErrorWindowAndThenANotice) {
    WriteAccounts();
    // The fault covers four logins, as many as the error line speaks of. The fifth is the first
    // that can succeed, so the announcement has to come after the error, in the order of the two
    // waits.
    simulator.SetFault(QStringLiteral("cmdLogin"), {{"result", -17004}, {"times", 4}});
    const int id = AddIncoming();
    ChildProcess program(kProgram, {}, ChildProcess::Output::CaptureWithErrors);
    QStringList log;
    ASSERT_TRUE(WaitForLine(program, QStringLiteral("Polling failed four times in a row"), log))
        << log.join('\n').toStdString();
    ASSERT_TRUE(WaitForLine(program, QStringLiteral("Announcing fax %1 of Desk").arg(id), log))
        << log.join('\n').toStdString();
    program.Stop(20000);
    EXPECT_EQ(program.WaitForExit(0), 0) << "ended by its SIGTERM, not killed";
}

// One fault case: name becomes part of the test's name, so it may hold just letters, digits and
// underscores; method is the server call that the fault strikes.
struct ServerFault {
    const char* name;
    const char* method;
    QJsonObject fault;
};

class ProgramFaultTest : public ProgramTest, public ::testing::WithParamInterface<ServerFault> {};

TEST_P(ProgramFaultTest, AFailingServerLeavesTheProgramPollingUntilItAnswers) {
    WriteAccounts();
    const int id = AddIncoming();
    simulator.SetFault(QLatin1String(GetParam().method), GetParam().fault);
    ChildProcess program(kProgram, {}, ChildProcess::Output::CaptureWithErrors);
    QStringList log;
    ASSERT_TRUE(WaitForLine(program, QStringLiteral("Announcing fax %1 of Desk").arg(id), log))
        << log.join('\n').toStdString();
    // At least one failed call and one that got through. Two is the lowest bound that fits the
    // whole table: a fault with times 1 needs a second call, one with times 2 a third.
    EXPECT_GE(simulator.CallCount(QLatin1String(GetParam().method)), 2);
    program.Stop(20000);
    EXPECT_EQ(program.WaitForExit(0), 0);
}

// Each fault wears off after one or two calls, below the four failures in a row that bring up the
// error line.
const ServerFault kFaults[] = {
    {"Dropped", "cmdGetSession", {{"drop", true}, {"times", 1}}},
    {"Status500", "cmdGetQueueActivity", {{"http_status", 500}, {"times", 2}}},
    {"LoginsDisabled", "cmdLogin", {{"result", -17004}, {"times", 2}}},
};

INSTANTIATE_TEST_SUITE_P(Faults, ProgramFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
