// A 50-page A4 PDF of text and rules rendered into a fax job file, against pdftoppm making
// 1-bit pages at the same resolution in the same run (goal: pdftoppm's time / ours at least 2);
// and the peak resident size of a child rendering a 200-page PDF above that of one rendering
// 50 pages (goal: at most 10 %).

#include "platform/ComputePool.h"
#include "platform/FaxRenderer.h"

#include "TextPdf.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>

extern char** environ;

namespace {

struct Documents {
    explicit Documents(int pages) {
        pdf = folder.filePath(QStringLiteral("letter.pdf"));
        job = folder.filePath(QStringLiteral("letter_nvftemp.nvt"));
        WriteTextPdf(pdf, pages);
    }
    QTemporaryDir folder;
    QString pdf;
    QString job;
};

double PdftoppmSeconds(const Documents& documents, int64_t rounds) {
    const QString prefix = documents.folder.filePath(QStringLiteral("pdftoppm"));
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < rounds; ++i) {
        QProcess peer;
        // At the priority the drawing program runs at, so that a busy machine slows both alike.
        peer.setChildProcessModifier(
            [] { setpriority(PRIO_PROCESS, 0, platform::ComputePool::BackgroundNiceness); });
        peer.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-mono"), QStringLiteral("-rx"), QStringLiteral("204"),
                    QStringLiteral("-ry"), QStringLiteral("196"), documents.pdf, prefix});
        if (!peer.waitForFinished(-1) || peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0)
            return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(rounds);
}

void FaxRenderPdf(benchmark::State& state) {
    const Documents documents(50);
    int pages = 0;
    for (auto _ : state)
        pages = platform::FaxRenderer(platform::FaxRenderer::DefaultPageLengthInches,
                                      platform::FaxRenderer::DefaultPageTimeBudget, NV_DRAWING_PROGRAM)
                    .Render(documents.pdf, documents.job);
    if (pages != 50 || platform::TiffFile::PageCount(documents.job) != 50) {
        state.SkipWithError("the job does not hold the document's pages");
        return;
    }
    const double peer = PdftoppmSeconds(documents, state.iterations());
    if (peer < 0) {
        state.SkipWithError("pdftoppm failed");
        return;
    }
    state.counters["peer_pdftoppm_s"] = peer;
    state.counters["goal_ratio"] = 2;
}

// The child's peak resident size in kilobytes, or -1 when it did not render the document.
long ChildPeakKilobytes(const Documents& documents) {
    const QByteArray program = NV_FAX_RENDER_CHILD;
    const QByteArray pdf = QFile::encodeName(documents.pdf);
    const QByteArray job = QFile::encodeName(documents.job);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(pdf.constData()),
                    const_cast<char*>(job.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void FaxRenderMemory(benchmark::State& state) {
    const Documents fifty(50);
    const Documents twoHundred(200);
    double growth = 0;
    for (auto _ : state) {
        const long fiftyPeak = ChildPeakKilobytes(fifty);
        const long twoHundredPeak = ChildPeakKilobytes(twoHundred);
        if (fiftyPeak <= 0 || twoHundredPeak <= 0) {
            state.SkipWithError("the child did not render the document");
            return;
        }
        growth = 100.0 * double(twoHundredPeak - fiftyPeak) / double(fiftyPeak);
    }
    state.counters["measure_%"] = growth;
    state.counters["goal_%"] = 10;
}

} // namespace

BENCHMARK(FaxRenderPdf)->Name("fax-render-pdf")->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
BENCHMARK(FaxRenderMemory)->Name("fax-render-memory")->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
