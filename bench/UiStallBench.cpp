// The worst stall of the UI thread while the program's heaviest work runs on workers, all at
// once in one run: a 1,000-page PDF rendered into fax pages, a queue of 100,000 faxes loaded
// from the simulator, and 20 annotated faxes merged and sent to it. What is measured is the
// longest gap between two turns of a 1 ms repeating timer on the UI thread meanwhile. Five
// rounds in one process, each in a scene of its own, the first of them meeting whatever the UI
// thread does the first time; the largest of the five is measured and their median told beside
// it. The benchmark computes both itself: a round that fails fails the whole run, which
// repetitions with statistics of the library's own do not survive in every version of it.
// Goal: 50 ms at most, for the largest.

#include "actions/FXSendThread.h"
#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/composer/FXAttachmentRenderer.h"

#include "BenchServerData.h"
#include "BenchServices.h"
#include "DemoMainWindow.h"
#include "TextPdf.h"
#include "WindowSettle.h"
#include "support/FaxServerSimulator.h"
#include "support/OnWorker.h"
#include "support/SendFolders.h"
#include "support/SendableFax.h"
#include "support/TemporaryHome.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kDocumentPages = 1000;
constexpr int kSentFaxes = 20;
constexpr int kTickMs = 1;
constexpr int kRounds = 5;
constexpr qint64 kDeadlineMs = 600000;

// The simulator with the queue to load, a logged-in account, the main window showing its
// incoming queue, the document to render and the annotated faxes to send.
struct Scene {
    Scene() {
        platform::UiThread::Attach();
        QDir().mkpath(temp);
        FXFileConfinement::AddRoot(temp);
        session.SetTempFolder(temp);
        LogInDemo(account, simulator, registry, session);
        WriteTextPdf(document, kDocumentPages);
        for (int i = 0; i < kSentFaxes; ++i) {
            auto fax = SendableFax(account, QStringLiteral("Annotated %1").arg(i + 1), temp, {3},
                                   {Recipient({{"FullName", "Ada"}, {"FaxNumber", "555-0101"}})});
            for (int page = 0; page < 3; ++page)
                fax->Attachment(0)->SaveAnnotations(MarkLayer(), page);
            folders.pending->Append(fax);
            faxes << fax;
        }
        folders.pending->Save();
        ShowIncomingQueue(window, *account);
    }
    ~Scene() { FXFileConfinement::RemoveRoot(temp); }

    FaxServerSimulator simulator{WriteBenchServerData(DemoUserOnly), {}, kBenchServerStartTimeoutMs};
    const QString temp = TemporaryHome::Path() + QStringLiteral("/tmp");
    const QString document = TemporaryHome::Path() + QStringLiteral("/long.pdf");
    TestSession session;
    TestAccountRegistry registry;
    SendFolders folders{session};
    std::shared_ptr<FXAccount> account = FXAccount::New();
    QList<std::shared_ptr<FXOutgoingFax>> faxes;
    FXBrowserWindow window{session};
};

// One round: the worst stall, or nothing when the work did not end whole in time.
std::optional<double> WorstStall() {
    Scene scene;
    double worst = 0;
    int rendered = 0;
    bool failed = false;
    QEventLoop loop;
    int running = 3;
    const auto ended = [&](std::exception_ptr failure) {
        failed = failed || failure;
        if (--running == 0)
            loop.quit();
    };
    FXAttachmentRenderer renderer(&scene.window, scene.session,
                                  platform::FaxRenderer(platform::FaxRenderer::DefaultPageLengthInches,
                                                        platform::FaxRenderer::DefaultPageTimeBudget,
                                                        NV_DRAWING_PROGRAM));
    FXSendThread sender(scene.faxes, &scene.window, scene.session);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, double(now - last));
        last = now;
        if (now > kDeadlineMs) {
            failed = true;
            loop.quit();
        }
    });
    tick.start(kTickMs);
    renderer.Render(scene.document, QStringLiteral("Long"),
                    [&](const QString&, int pages, std::exception_ptr failure) {
                        rendered = pages;
                        ended(failure);
                    });
    scene.window.StartWorker([&] { FXAccountRequests(scene.account).GetQueueItems(); }, ended);
    scene.window.StartWorker([&] { sender.Run(); }, ended);
    loop.exec();
    // A round past its deadline still has work running, which reaches the sender, the renderer
    // and the window: it ends before any of them goes.
    scene.window.EndWork();
    if (failed || !sender.Successful() || rendered != kDocumentPages ||
        scene.account->IncomingQueue()->Count() != BenchFaxes())
        return std::nullopt;
    return worst;
}

void UiStallWorst(benchmark::State& state) {
    std::vector<double> worst;
    for (auto _ : state) {
        const std::optional<double> round = WorstStall();
        if (!round) {
            state.SkipWithError("the work did not end whole in time");
            break;
        }
        worst.push_back(*round);
    }
    if (state.error_occurred())
        return;
    std::sort(worst.begin(), worst.end());
    state.counters["measure_ms"] = worst.back();
    state.counters["median_ms"] = worst[worst.size() / 2];
    state.counters["goal_ms"] = 50;
}

} // namespace

BENCHMARK(UiStallWorst)->Name("ui-stall-worst")->Unit(benchmark::kMillisecond)->Iterations(kRounds);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The home must be in place before Qt reads any folder location.
    TemporaryHome home;
    QApplication app(argc, argv);
    BenchServices services;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
