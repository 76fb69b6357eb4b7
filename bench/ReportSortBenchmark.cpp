// A report of 100,000 incoming faxes sorted by subject, descending, then counted in pages and
// its first page painted, against Python sorting the same subjects (bench/report_peer.py writes
// them to NV_BENCH_REPORT_SUBJECTS). The generator is asked at each comparison, Python keys each
// subject once: the comparison must build no text. Goal: a ratio of at least 0.33.
#include "ServicesMain.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/HeapTuning.h"
#include "windows/reports/FXReportGenerator.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

FXReportGenerator::Items Faxes() {
    FXReportGenerator::Items faxes;
    QFile file(qEnvironmentVariable("NV_BENCH_REPORT_SUBJECTS"));
    if (!file.open(QIODevice::ReadOnly))
        return faxes;
    const QStringList subjects =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& subject : subjects) {
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetSubject(subject);
        fax->SetSize(int(faxes.size()) * 37 % 200000);
        fax->SetStatus(QStringLiteral("Received"));
        fax->SetDateTime(QDateTime::fromSecsSinceEpoch(1700000000 + faxes.size() * 61, Qt::UTC));
        faxes.append(fax);
    }
    return faxes;
}

void SortBySubject(benchmark::State& state) {
    const FXReportGenerator::Items faxes = Faxes();
    if (faxes.isEmpty()) {
        state.SkipWithError("no subjects: run through scripts/bench, which writes them");
        return;
    }
    // A letter page in points, as the report window previews it.
    QImage page(612, 792, QImage::Format_RGB16);
    for (auto _ : state) {
        state.PauseTiming();
        FXReportGenerator::Items items = faxes;
        items.detach();
        FXReportGenerator generator(36, 36, 540, 720);
        state.ResumeTiming();
        generator.Sort(items, 1, 2, false);
        QPainter g(&page);
        generator.CountPages(g, items);
        generator.Paint(g, 0, QStringLiteral("Incoming Faxes"), items, 1);
    }
    state.counters["goal_ratio"] = 0.33;
}

} // namespace

BENCHMARK(SortBySubject)->Name("report-sort")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    platform::HeapTuning::Apply();
    return RunWithServices<QGuiApplication>(argc, argv);
}
