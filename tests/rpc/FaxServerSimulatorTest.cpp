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

#include <QElapsedTimer>
#include <QFile>

#include <thread>

using platform::HttpTransfer;

namespace {

// The simulator's switches for slow, stalled and silent servers, against the client's code.
class SimulatorSwitches : public QueueTest {
protected:
    SimulatorSwitches() {
        incoming = ListOneIncomingFax();
    }

    QString Url(const QString& path) const { return simulator.BaseUrl() + path; }

    std::shared_ptr<FXIncomingFax> incoming;
};

} // namespace

TEST_F(SimulatorSwitches, ADownloadInPausedChunksArrivesWholeAtThatPace) {
    constexpr int kChunk = 4096;
    constexpr int kPauseMs = 10;
    simulator.SetChunkedDownloads(QStringLiteral("file:page"), kChunk, kPauseMs);
    QElapsedTimer clock;
    clock.start();
    OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    const qint64 elapsed = clock.elapsed();

    simulator.ClearFaults();
    ASSERT_EQ(incoming->AttachmentCount(), 2);
    qint64 pauses = 0;
    for (const auto& [file, path] : {std::pair{incoming->CoverPageFile(), "/fax/in/1/cover.tif"},
                                     {incoming->Attachment(0)->RenderedFile(), "/fax/in/1/att1.tif"},
                                     {incoming->Attachment(1)->RenderedFile(), "/fax/in/1/att2.tif"}}) {
        const QByteArray whole = Served(QLatin1String(path));
        EXPECT_EQ(FileContent(file), whole) << path;
        pauses += (whole.size() - 1) / kChunk;
    }
    EXPECT_GT(pauses, 0);
    EXPECT_GE(elapsed, pauses * kPauseMs);
}

// The stalled download holds only its own connection: the simulator answers others meanwhile,
// and its end closes the stalled one too.
TEST_F(SimulatorSwitches, AStalledDownloadHoldsOnlyItsOwnConnection) {
    constexpr int kLimitMs = 60000;
    const QString stalledPath = QStringLiteral("/fax/in/1/att2.tif");
    simulator.SetStalledDownloads(stalledPath, 100);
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

    EXPECT_TRUE(WaitFor([&] { return simulator.CallCount(stalledPath) == 1; }));
    const auto other = OnWorker([&] { return HttpTransfer().Get(Url(QStringLiteral("/fax/in/1/att1.tif"))); });
    EXPECT_EQ(other.status, 200);
    EXPECT_FALSE(other.body.isEmpty());
    simulator.Stop();
    download.join();
    EXPECT_FALSE(stalled.Ok());
    EXPECT_LT(stalledMs, kLimitMs / 2) << "the simulator's end closed the stalled connection";
}

TEST_F(SimulatorSwitches, ASilentServerFailsAReadAsUnreachableWithinTheRetryWindow) {
    simulator.ResetCalls();
    simulator.SetSilent(true);
    QElapsedTimer clock;
    clock.start();
    try {
        OnWorker([&] { FXGetMySettingsCmd(account).Run(); });
        FAIL() << "a silent server answered";
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), FXCommand::kServerUnreachable);
    }
    // The fixture's retry window is 3 s, each attempt 0.5 s.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_GE(simulator.CallCount(QStringLiteral("cmdGetMySettings")), 2) << "the read was tried again";

    simulator.SetSilent(false);
    OnWorker([&] {
        FXAccountRequests(account).RequestSession();
        FXAccountRequests(account).Login();
    });
    EXPECT_TRUE(account->Online());
}
