// The main window over the simulator, offscreen: an account's incoming queue of 100,000 faxes
// shown in the item list, and before each refresh pass the server changes 1,000 of them. What
// is measured is the worst lateness of a 10 ms timer on the UI thread while the pass runs: the
// time the window does not answer. Goal: 16 ms at most (one frame at 60 Hz).

#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/browser/FXBrowserWindow.h"

#include "BenchServerData.h"
#include "BenchServices.h"
#include "DemoMainWindow.h"
#include "ListBench.h"
#include "WindowSettle.h"
#include "support/FaxServerSimulator.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int kChangedFaxes = 1000;
constexpr int kTickMs = 10;
// The simulator numbers its generated faxes from here.
constexpr int kFirstId = 1000;

// The simulator, a logged-in account whose queues are loaded, and the main window showing the
// account's incoming queue.
struct ShownQueue {
    ShownQueue() {
        platform::UiThread::Attach();
        LogInDemo(account, simulator, registry, session);
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); }, std::chrono::seconds(120));
        ShowIncomingQueue(window, *account);
    }

    FaxServerSimulator simulator{WriteBenchServerData(DemoUserOnly), {}, kBenchServerStartTimeoutMs};
    TestSession session;
    TestAccountRegistry registry;
    std::shared_ptr<FXAccount> account = FXAccount::New();
    FXBrowserWindow window{session};
};

// Made by the first run and kept for the others; it goes before the services and the
// application object.
std::unique_ptr<ShownQueue> gShown;

// Changes the subject and status of kChangedFaxes faxes spread over the queue, to texts of
// this round so that every round changes them again.
void ChangeOnServer(FaxServerSimulator& simulator, int round) {
    const char* statuses[] = {"Printed", "Received"};
    QJsonArray changes;
    const int step = std::max(1, BenchFaxes() / kChangedFaxes);
    for (int index = 0; index < BenchFaxes(); index += step) {
        changes.append(QJsonObject{
            {QStringLiteral("ID"), kFirstId + index},
            {QStringLiteral("Subject"), QStringLiteral("Revised fax %1, round %2").arg(index).arg(round)},
            {QStringLiteral("Status"), QLatin1String(statuses[round % 2])}});
    }
    simulator.ChangeQueues(
        QJsonObject{{QStringLiteral("incoming"), QJsonObject{{QStringLiteral("change"), changes}}}});
}

// Runs one timed refresh pass with the UI thread's event loop turning, and answers the worst
// lateness of a kTickMs timer meanwhile, in milliseconds; none when the pass did not end
// within the deadline.
std::optional<double> WorstLatenessOfPass(FXBrowserWindow& window, FXAccount& account) {
    QTimer* refresh = window.QueueRefreshTimer();
    refresh->stop();
    // Due: the last poll lies more than the polling interval back.
    account.SetLastPoll(account.LastPoll() - 100000);
    window.QueueRefreshTimer_Action();

    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    double worst = 0;
    qint64 armedAt = clock.elapsed();
    bool ended = false;
    QTimer tick;
    tick.setSingleShot(true);
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, double(now - armedAt - kTickMs));
        // The pass's end re-arms the refresh timer.
        if (refresh->isActive()) {
            ended = true;
            loop.quit();
            return;
        }
        if (now > 300000) {
            loop.quit();
            return;
        }
        armedAt = now;
        tick.start(kTickMs);
    });
    tick.start(kTickMs);
    loop.exec();
    refresh->stop();
    return ended ? std::optional<double>(worst) : std::nullopt;
}

void RefreshLatency(benchmark::State& state) {
    if (!gShown)
        gShown = std::make_unique<ShownQueue>();
    ShownQueue& shown = *gShown;
    if (shown.window.ItemList()->RowCount() != BenchFaxes()) {
        state.SkipWithError("the incoming queue is not shown whole");
        return;
    }
    double worst = 0;
    int round = 0;
    for (auto _ : state) {
        ChangeOnServer(shown.simulator, ++round);
        const std::optional<double> lateness = WorstLatenessOfPass(shown.window, *shown.account);
        if (!lateness) {
            state.SkipWithError("the refresh pass did not end in time");
            return;
        }
        worst = std::max(worst, *lateness);
    }
    const auto changed = shown.account->IncomingQueue()->ListedWithID(FXFaxID(kFirstId));
    if (!changed || !changed->Subject().endsWith(QStringLiteral("round %1").arg(round)))
        state.SkipWithError("the pass did not bring the changes");
    state.counters["measure_ms"] = worst;
    state.counters["goal_ms"] = 16;
}

} // namespace

BENCHMARK(RefreshLatency)->Name("main-window-refresh-latency")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The home must be in place before Qt reads any folder location.
    TemporaryHome home;
    QApplication app(argc, argv);
    BenchServices services;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gShown.reset();
    return 0;
}
