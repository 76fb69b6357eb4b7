#include "QueueFixture.h"

#include "base/FXExceptions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/HttpTransfer.h"
#include "platform/PlatformExceptions.h"
#include "platform/WorkerThread.h"
#include "rpc/FXAccountRequests.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <QElapsedTimer>
#include <QFile>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// The pages of the demo fax: a one-page cover, then attachments of one and two pages (about
// 250 KB a page), fetched in that order.
const QString kCoverPath = QStringLiteral("/fax/in/1/cover.tif");
const QString kLastPagePath = QStringLiteral("/fax/in/1/att2.tif");

// Downloads of fax pages that are cancelled, stall or come slowly, against the simulator.
class Downloads : public QueueTest {
protected:
    Downloads() {
        incoming = ListOneIncomingFax();
        listedPages = incoming->PageCount();
        listedSize = incoming->Size();
        viewed = incoming->Viewed();
    }

    // A failed retrieval records nothing and leaves no file behind, so that a retry starts clean.
    void ExpectUntouched() const {
        EXPECT_EQ(incoming->AttachmentCount(), 0);
        EXPECT_TRUE(incoming->CoverPageFile().isEmpty());
        EXPECT_FALSE(incoming->Cached());
        EXPECT_EQ(incoming->PageCount(), listedPages);
        EXPECT_EQ(incoming->Size(), listedSize);
        EXPECT_EQ(incoming->Viewed(), viewed);
        EXPECT_FALSE(incoming->mRetrievingFax);
        EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(account->Online());
    }

    // Each local file holds exactly what the server serves under its path.
    void ExpectWholeFiles() const {
        ASSERT_EQ(incoming->AttachmentCount(), 2);
        for (const auto& [file, path] :
             {std::pair{incoming->CoverPageFile(), kCoverPath},
              {incoming->Attachment(0)->RenderedFile(), QStringLiteral("/fax/in/1/att1.tif")},
              {incoming->Attachment(1)->RenderedFile(), kLastPagePath}}) {
            const QByteArray whole = Served(path);
            ASSERT_FALSE(whole.isEmpty()) << path.toStdString();
            EXPECT_EQ(FileContent(file), whole) << path.toStdString();
        }
        EXPECT_EQ(TempFiles().size(), 3);
    }

    std::shared_ptr<FXIncomingFax> incoming;
    int listedPages = 0;
    int listedSize = 0;
    bool viewed = false;
};

struct CancelPoint {
    const char* name;
    // The simulator's fault key that slows the download down, and the path whose request marks
    // the moment of the cancel.
    QString slowKey;
    QString cancelDuring;
};

// Names the case in test listings (and so in ctest's names).
void PrintTo(const CancelPoint& point, std::ostream* out) {
    *out << point.name;
}

class CancelledDownloads : public Downloads, public ::testing::WithParamInterface<CancelPoint> {};

} // namespace

// Cancelled during the first page nothing is on disk yet; during the last one the cover and the
// first attachment are, and must go again.
TEST_P(CancelledDownloads, LeaveTheModelAndTheTempFolderAsTheyWere) {
    const CancelPoint& point = GetParam();
    // 1 KB every half second: far slower than the test takes to cancel.
    simulator.SetChunkedDownloads(point.slowKey, 1024, 500);
    platform::WorkerThread worker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return simulator.CallCount(point.cancelDuring) == 1; }, 20000));
    worker.Cancel();
    ASSERT_TRUE(worker.WaitForEnd(10s)) << "the cancel did not stop the download";

    ASSERT_TRUE(worker.Failure());
    EXPECT_THROW(std::rethrow_exception(worker.Failure()), CancelledException);
    ExpectUntouched();

    simulator.ClearFaults();
    OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    ExpectWholeFiles();
}

INSTANTIATE_TEST_SUITE_P(Downloads, CancelledDownloads,
                         ::testing::Values(CancelPoint{"DuringTheCoverPage", QStringLiteral("file:page"),
                                                       kCoverPath},
                                           CancelPoint{"DuringTheLastPage", kLastPagePath, kLastPagePath}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Downloads, AStalledPageFailsAfterTheStallLimitAndRecordsNothing) {
    session.SetStallLimit(1000);
    // The cover and the first attachment arrive; the last page stops after its first bytes.
    simulator.SetStalledDownloads(kLastPagePath, 1000);
    try {
        OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
        FAIL() << "a stalled download succeeded";
    } catch (const FXHTTPException& error) {
        EXPECT_EQ(error.ErrorNumber(), 0) << "no complete reply";
    }
    EXPECT_EQ(simulator.CallCount(kLastPagePath), 1);
    ExpectUntouched();

    simulator.ClearFaults();
    OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    ExpectWholeFiles();
}

TEST_F(Downloads, ASlowButSteadyPageOutlastsTheStallLimitAndArrivesWhole) {
    constexpr int kLimitMs = 1000;
    session.SetStallLimit(kLimitMs);
    // The two-page attachment in 16 pieces 200 ms apart: some 3 s in all, never 1 s without a
    // byte. Cut from its size, so that the time stays the same whatever the pages hold.
    simulator.SetChunkedDownloads(kLastPagePath, int(Served(kLastPagePath).size() / 16) + 1, 200);
    QElapsedTimer clock;
    clock.start();
    OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    const qint64 elapsed = clock.elapsed();

    EXPECT_GT(elapsed, kLimitMs);
    simulator.ClearFaults();
    ExpectWholeFiles();
    EXPECT_EQ(incoming->PageCount(), 4);
    EXPECT_FALSE(incoming->mRetrievingFax);
}
