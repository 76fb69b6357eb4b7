// A 50-page A4 PDF of text and rules rendered into a fax job file, against pdftoppm making
// 1-bit pages at the same resolution in the same run (goal: pdftoppm's time / ours at least 2);
// and the peak resident size of a child rendering a 200-page PDF above that of one rendering
// 50 pages (goal: at most 10 %).

#include "platform/FaxRenderer.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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

// An A4 PDF of pages of typed text and rules, as a letter or an invoice looks; each page's
// words differ, so that no page is a copy of another. Needs a QGuiApplication for the fonts.
void WriteTextPdf(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Serif"), 11));
    uint32_t seed = 2027;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    const int width = writer.width();
    const int height = writer.height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setPen(QPen(Qt::black, 6));
        painter.drawLine(0, 120, width, 120);
        painter.drawText(0, 0, width, 100, Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("Invoice %1 of the quarter").arg(page + 1));
        painter.setPen(QPen(Qt::black, 2));
        int y = 220;
        for (int line = 0; y < height - 700; ++line, y += 55) {
            QString text;
            while (text.size() < 85) {
                const int letters = 2 + int(next(9));
                for (int l = 0; l < letters; ++l)
                    text += QChar(u'a' + char16_t(next(26)));
                text += u' ';
            }
            painter.drawText(0, y, text);
        }
        // A table of ruled cells at the foot of the page.
        const int top = height - 620;
        for (int row = 0; row <= 8; ++row)
            painter.drawLine(0, top + row * 70, width, top + row * 70);
        for (int column = 0; column <= 4; ++column)
            painter.drawLine(column * width / 4, top, column * width / 4, top + 560);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 4; ++column)
                painter.drawText(column * width / 4 + 20, top + row * 70 + 50,
                                 QString::number(next(100000) / 100.0, 'f', 2));
    }
}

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
        pages = platform::FaxRenderer().Render(documents.pdf, documents.job);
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
