// The picture-flow strip at the main window's settings, 650 x 470 offscreen, with 500 fax
// page pictures appended and its current item stepped from the first to the last, one paint a
// step: the slowest paint, and the most that the strip's kept pictures take meanwhile.
// Goals: every paint within half a frame at 60 Hz (8 ms), the kept pictures within 32 MB.

#include "ui/pictureflow/FXPictureFlow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kPages = 500;

// A one-bit page at 72 pixels per inch, as the strip keeps a fax page: lines of word-like
// runs of black on white, different on every page.
QImage TextPage(int seed) {
    QImage page(609, 808, QImage::Format_Mono);
    page.setColor(0, qRgb(255, 255, 255));
    page.setColor(1, qRgb(0, 0, 0));
    page.fill(0);
    quint32 state = 2654435761u * static_cast<quint32>(seed + 1);
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int line = 40; line + 10 < page.height() - 40; line += 16) {
        int x = 40 + static_cast<int>(next() % 24);
        while (x < page.width() - 80) {
            const int word = 12 + static_cast<int>(next() % 48);
            for (int y = line; y < line + 9; ++y) {
                uchar* row = page.scanLine(y);
                for (int column = x; column < x + word; ++column)
                    if (next() % 3)
                        row[column >> 3] |= uchar(0x80 >> (column & 7));
            }
            x += word + 6 + static_cast<int>(next() % 6);
        }
    }
    return page;
}

struct Run {
    Run() {
        strip.SetAllowDrop(true);
        strip.SetCaptionColor(Qt::white);
        strip.SetCaptionFont(QStringLiteral("System"));
        strip.SetCaptionSize(13);
        strip.SetReflection(160);
        strip.resize(650, 470);
        strip.show();
        QApplication::processEvents();
        for (int i = 0; i < kPages; ++i)
            strip.Append(TextPage(i), QStringLiteral("Fax %1").arg(i + 1));
        QApplication::processEvents();
        for (int value = 0; value < kPages; ++value) {
            QElapsedTimer frame;
            frame.start();
            strip.SetValue(value);
            strip.Canvas()->repaint();
            worstMs = std::max(worstMs, frame.nsecsElapsed() / 1e6);
            mostBytes = std::max(mostBytes, strip.CachedBytes());
        }
    }
    FXPictureFlow strip;
    double worstMs = 0;
    qsizetype mostBytes = 0;
};

std::unique_ptr<Run> gRun;

Run& Shared() {
    if (!gRun)
        gRun = std::make_unique<Run>();
    return *gRun;
}

void FrameWorst(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Shared().worstMs);
    state.counters["measure_ms"] = Shared().worstMs;
    state.counters["goal_ms"] = 8;
}

void Cache(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Shared().mostBytes);
    state.counters["measure_MB"] = Shared().mostBytes / 1048576.0;
    state.counters["goal_MB"] = 32;
}

} // namespace

BENCHMARK(FrameWorst)->Name("pictureflow-frame-worst")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Cache)->Name("pictureflow-cache")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The strip goes before the application object.
    gRun.reset();
    return 0;
}
