/*
 * Drives the client's fax code and bare HTTP transfers against a simulated fax server, checking
 * the simulator's switches and the client together. The queue tests set the server's lists, alter
 * them with one command, and then read them back through the client or straight from the server.
 * The slow, stalled and silent tests set a fault first, run the client and judge the result by
 * elapsed time as well as by content. Client calls go through OnWorker, except where a test needs
 * a transfer still running on its own thread while it does something else.
 */
#include "QueueFixture.h"

#include "base/FXExceptions.h"

#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/HttpTransfer.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXCommand.h"
#include "rpc/commands/FXGetMySettingsCmd.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>

#include <string>
#include <thread>

#include <sys/stat.h>

using platform::HttpTransfer;

namespace {

// The simulator's switches for slow, stalled and silent servers, against the client's code.
class SimulatorSwitches : public QueueTest {
protected:
    // Each test starts with one fax already listed, so a download has an item to fill without
    // listing first.
    SimulatorSwitches() { incoming = ListOneIncomingFax(); }

    QString Url(const QString& path) const { return simulator.BaseUrl() + path; }

    std::shared_ptr<FXIncomingFax> incoming;
};

using QueueControl = QueueTest;

// The subjects of a queue of the account, sorted.
template <class Queue> QStringList Subjects(const Queue& queue) {
    // Sorting takes the queue's own order out of the comparison, so expected lists must be written
    // in sorted order: "Invoice 2" before "Reminder".
    QStringList subjects;
    for (int i = 0; i < queue->Count(); ++i)
        subjects << queue->Fax(i)->Subject();
    subjects.sort();
    return subjects;
}

// Wraps the entries under one operation name: Operations("remove", {7}) gives {"remove": [7]}.
// Further operations can be inserted into the result.
QJsonObject Operations(const char* operation, const QJsonArray& entries) {
    return {{QLatin1String(operation), entries}};
}

} // namespace

TEST_F(QueueControl, ItemsAddedChangedAndRemovedAtRunTimeReachBothKindsOfList) {
    SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))},
              {Outgoing(7, QStringLiteral("Quote"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    ASSERT_EQ(Subjects(account->IncomingQueue()), (QStringList{"Invoice", "Order"}));

    // The fax goes in without an ID, so the server has to choose one. IDs 1 and 2 are taken when
    // the command arrives, and the answer is 3 even though the same command removes 2.
    QJsonObject reminder = Incoming(0, QStringLiteral("Reminder"));
    reminder.remove(QStringLiteral("ID"));
    QJsonObject incoming = Operations("add", {reminder});
    incoming.insert(QStringLiteral("change"), QJsonArray{QJsonObject{{"ID", 1}, {"Subject", "Invoice 2"}}});
    incoming.insert(QStringLiteral("remove"), QJsonArray{2});
    const QJsonObject added =
        simulator.ChangeQueues({{"incoming", incoming}, {"outgoing", Operations("remove", {7})}});
    EXPECT_EQ(added.value(QStringLiteral("incoming")).toArray(), QJsonArray{3}) << "the next free ID";

    // The client's lists still show the old state until this call. The update must carry all three
    // kinds of change: fax 1 renamed, fax 2 gone, fax 3 new.
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    EXPECT_EQ(Subjects(account->IncomingQueue()), (QStringList{"Invoice 2", "Reminder"}));
    EXPECT_EQ(account->OutgoingQueue()->Count(), 0);
    // "II*" is how a little-endian TIFF file begins, so this shows that a real page image is
    // served for the new ID.
    EXPECT_TRUE(Served(QStringLiteral("/fax/in/3/att2.tif")).startsWith("II*")) << "the added fax's pages";

    // Reading the full list afterwards must give the same result as applying the updates did.
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    EXPECT_EQ(Subjects(account->IncomingQueue()), (QStringList{"Invoice 2", "Reminder"}));
}

TEST_F(QueueControl, ACommandItCannotApplyWholeChangesNothing) {
    SetQueues({Incoming(1, QStringLiteral("Invoice"))}, {});
    // A change that is valid by itself for fax 1. Under "faxes" only the queue name is wrong, and
    // in the last case it precedes a removal that fails because the outgoing queue is empty.
    const QJsonObject changeFirst = Operations("change", {QJsonObject{{"ID", 1}, {"Subject", "Changed"}}});
    const std::pair<const char*, QJsonObject> cases[] = {
        {"unknown ID", {{"incoming", Operations("remove", {99})}}},
        {"unknown change ID", {{"incoming", Operations("change", {QJsonObject{{"ID", 99}}})}}},
        {"taken ID", {{"incoming", Operations("add", {Incoming(1, QStringLiteral("Copy"))})}}},
        {"unknown queue", {{"faxes", changeFirst}}},
        {"unknown operation", {{"incoming", Operations("move", {1})}}},
        {"a good part first", {{"incoming", changeFirst}, {"outgoing", Operations("remove", {1})}}},
    };
    // Taken once and compared after each command, so a partly applied command shows up under its
    // own case name.
    const QJsonObject before = ServerQueues();
    for (const auto& [name, command] : cases) {
        EXPECT_THROW(simulator.ChangeQueues(command), std::runtime_error) << name;
        EXPECT_EQ(ServerQueues(), before) << name;
    }
}

// A simulator that never comes up (here one whose data file, a pipe without a writer, never
// opens) fails the test with its reason, in time for the test to report it.
TEST(SimulatorStart, ASimulatorThatNeverComesUpFailsWithinTheTestsTime) {
    const QString data = TemporaryHome::Path() + QStringLiteral("/never.json");
    // Without the pipe the simulator would fail for some other reason, so the test stops here if
    // it can't be made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(data).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    try {
        FaxServerSimulator simulator(data);
        ADD_FAILURE() << "started";
    } catch (const std::runtime_error& error) {
        // The text is checked because other start failures could throw the same exception type.
        EXPECT_NE(std::string(error.what()).find("did not start"), std::string::npos) << error.what();
    }
    // Room for the test's own start and end within ctest's 30 s.
    EXPECT_LT(clock.elapsed(), 20000);
}

TEST(NewFaxes, TheUserNamedGetsANewUnviewedFaxWithPagesAtTheInterval) {
    FaxServerSimulator simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"),
                                 {QStringLiteral("--new-fax-every"), QStringLiteral("0.05"),
                                  QStringLiteral("--new-fax-for"), QStringLiteral("reception")});
    const auto get = [&](const QString& path) {
        return OnWorker([&] { return platform::HttpTransfer().Get(simulator.BaseUrl() + path); });
    };
    const auto receptionFaxes = [&] {
        QJsonArray faxes;
        const auto queues = QJsonDocument::fromJson(get(QStringLiteral("/control/queues")).body).object();
        for (const auto& item : queues.value(QStringLiteral("incoming")).toArray())
            if (item.toObject().value(QStringLiteral("Owner")).toString() == QLatin1String("reception"))
                faxes.append(item);
        return faxes;
    };
    // The demo data may already hold faxes for this user, so the wait counts from here: with 3 at
    // the start it ends at 5. Two more are awaited because a single one would not show that they
    // keep coming.
    const qsizetype before = receptionFaxes().size();
    ASSERT_TRUE(WaitFor([&] { return receptionFaxes().size() >= before + 2; }));
    // Relies on new faxes being appended at the end of the server's list.
    const QJsonObject fax = receptionFaxes().last().toObject();
    EXPECT_EQ(fax.value(QStringLiteral("State")).toInt(), 0);
    EXPECT_EQ(fax.value(QStringLiteral("To")).toString(), QStringLiteral("reception"));
    const auto page = get(QStringLiteral("/fax/in/%1/att1.tif").arg(fax.value(QStringLiteral("ID")).toInt()));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.startsWith("II*"));
}

TEST_F(SimulatorSwitches, ADownloadInPausedChunksArrivesWholeAtThatPace) {
    constexpr int kChunk = 4096;
    constexpr int kPauseMs = 10;
    simulator.SetChunkedDownloads(QStringLiteral("file:page"), kChunk, kPauseMs);
    QElapsedTimer clock;
    clock.start();
    OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    const qint64 elapsed = clock.elapsed();

    // The reference copies below are then fetched without the pauses.
    simulator.ClearFaults();
    ASSERT_EQ(incoming->AttachmentCount(), 2);
    qint64 pauses = 0;
    for (const auto& [file, path] : {std::pair{incoming->CoverPageFile(), "/fax/in/1/cover.tif"},
                                     {incoming->Attachment(0)->RenderedFile(), "/fax/in/1/att1.tif"},
                                     {incoming->Attachment(1)->RenderedFile(), "/fax/in/1/att2.tif"}}) {
        const QByteArray whole = Served(QLatin1String(path));
        EXPECT_EQ(FileContent(file), whole) << path;
        // A pause falls between chunks, not after the last one: 10000 bytes make three chunks and
        // 2 pauses, while exactly 8192 make two chunks and 1 pause, which is why 1 is subtracted
        // first.
        pauses += (whole.size() - 1) / kChunk;
    }
    // If every file fitted into one chunk, the time check below would pass without proving
    // anything.
    EXPECT_GT(pauses, 0);
    // Only a lower bound, since a busy machine can make the download longer but not shorter.
    // Adding up the pauses of all three files presumes that they are fetched one after another.
    EXPECT_GE(elapsed, pauses * kPauseMs);
}

// The stalled download holds only its own connection: the simulator answers others meanwhile,
// and its end closes the stalled one too.
TEST_F(SimulatorSwitches, AStalledDownloadHoldsOnlyItsOwnConnection) {
    // Far longer than the test should take, so that a transfer ended by its own time-out can be
    // told from one ended by the simulator.
    constexpr int kLimitMs = 60000;
    const QString stalledPath = QStringLiteral("/fax/in/1/att2.tif");
    simulator.SetStalledDownloads(stalledPath, 100);
    // The download thread writes these two without a lock; they may be read only after the join.
    HttpTransfer::Result stalled;
    qint64 stalledMs = 0;
    std::thread download([&] {
        QElapsedTimer clock;
        clock.start();
        HttpTransfer transfer;
        transfer.SetTimeout(kLimitMs);
        stalled = transfer.Get(Url(stalledPath));
        stalledMs = clock.elapsed();
    });

    // An expectation rather than an assertion: returning here would destroy a thread that is still
    // joinable, which terminates the program.
    EXPECT_TRUE(WaitFor([&] { return simulator.CallCount(stalledPath) == 1; }));
    const auto other =
        OnWorker([&] { return HttpTransfer().Get(Url(QStringLiteral("/fax/in/1/att1.tif"))); });
    EXPECT_EQ(other.status, 200);
    EXPECT_FALSE(other.body.isEmpty());
    // Must come before the join, which would otherwise wait for the stalled transfer to reach its
    // 60 s limit.
    simulator.Stop();
    download.join();
    EXPECT_FALSE(stalled.Ok());
    EXPECT_LT(stalledMs, kLimitMs / 2) << "the simulator's end closed the stalled connection";
}

TEST_F(SimulatorSwitches, ASilentServerFailsAReadAsUnreachableWithinTheRetryWindow) {
    // Drops the calls counted during the fixture's set-up, so that the count of 1 below belongs to
    // this read alone.
    simulator.ResetCalls();
    simulator.SetSilent(true);
    QElapsedTimer clock;
    clock.start();
    try {
        OnWorker([&] { FXGetMySettingsCmd(account).Run(session); });
        FAIL() << "a silent server answered";
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), FXCommand::kServerUnreachable);
    }
    // The fixture's retry window is 3 s: the read that reached the server waited for it so long.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMySettings")), 1) << "a read sent is not sent again";

    // Once the server answers again, a new session and then a login must bring the account back
    // online.
    simulator.SetSilent(false);
    OnWorker([&] {
        FXAccountRequests(account).RequestSession();
        FXAccountRequests(account).Login();
    });
    EXPECT_TRUE(account->Online());
}
