// A G4 fine A4 fax page opened, decoded and shown at fit page in a 620 x 700 pane (one
// offscreen paint), against libtiff's own RGBA read of the same page in the same program.
// Goal: libtiff's time / ours at least 0.83.

#include "model/fax/FXTiffPicture.h"
#include "platform/TiffFile.h"
#include "ui/pageview/FXPicturePane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <tiffio.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// Lines of words of glyph-like strokes, as a typed letter looks to the fax coder.
QImage TextLikePage() {
    QImage page(1728, 2292, QImage::Format_Mono);
    // Index 0 is white and 1 is black, so the fill below clears the page and each setPixel of 1
    // inks a dot.
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    // The fixed seed gives the same page on every run, so times stay comparable. The unsigned
    // arithmetic wraps at 32 bits, and the shift drops the low bits, which repeat soonest in such
    // a generator.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int line = 150; line + 28 < 2150; line += 44) {
        int x = 150;
        // A letter starts at 1577 at the latest and its strokes reach 13 pixels further, to 1590,
        // so no pixel falls outside the 1728 columns.
        while (x < 1578) {
            const int letters = 2 + int(next(9));
            for (int l = 0; l < letters && x < 1578; ++l, x += 18) {
                const int strokes = 1 + int(next(3));
                for (int s = 0; s < strokes; ++s) {
                    const int sx = x + int(next(12));
                    const int top = line + int(next(8));
                    for (int y = top; y < line + 28; ++y)
                        for (int dx = 0; dx < 3; ++dx)
                            page.setPixel(sx + dx, y, 1);
                }
                // A bar 14 pixels wide joins the strokes, at row 26 or row 14 of the line.
                for (int dx = 0; dx < 14; ++dx)
                    page.setPixel(x + dx, line + 26 - int(next(2)) * 12, 1);
            }
            x += 20;
        }
    }
    page.setDotsPerMeterX(qRound(204 / 0.0254));
    page.setDotsPerMeterY(qRound(196 / 0.0254));
    return page;
}

// Needs the application object first, since the pane is a widget. The page file lasts as long as
// the folder member, which deletes its directory when destroyed.
struct Fixture {
    Fixture() {
        path = QDir(folder.path()).filePath(QStringLiteral("page.tif"));
        platform::TiffFile::Write(path, {TextLikePage()}, platform::TiffFile::Compression::CcittG4);
        pane.resize(620, 700);
        pane.InsetLeft = pane.InsetRight = pane.InsetTop = pane.InsetBottom = 5;
        pane.SetScale(FXPicturePane::FitPage);
    }
    QTemporaryDir folder;
    QString path;
    FXPicturePane pane;
};

// Mean wall-clock seconds for a round of opening, reading and closing, the raster's allocation
// included.
double LibtiffSeconds(const QString& path, int64_t rounds) {
    const QByteArray name = QFile::encodeName(path);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < rounds; ++i) {
        TIFF* tiff = TIFFOpen(name.constData(), "r");
        uint32_t width = 0, height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        std::vector<uint32_t> raster(size_t(width) * height);
        TIFFReadRGBAImage(tiff, width, height, raster.data(), 0);
        benchmark::DoNotOptimize(raster.data());
        TIFFClose(tiff);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(rounds);
}

void PageDecode(benchmark::State& state) {
    Fixture fixture;
    QImage shown(620, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        // A new reader each time keeps the opening of the file inside the measured time.
        FXTiffPicture reader;
        if (!reader.Open(fixture.path)) {
            state.SkipWithError("the page does not open");
            return;
        }
        fixture.pane.SetImage(reader.ReadAsPicture(false));
        fixture.pane.render(&shown);
        benchmark::DoNotOptimize(shown.bits());
    }
    // The insets leave 700 - 5 - 5 = 690 rows, and the tall page is limited by its height: 690 /
    // 2292 is less than 610 / 1728. Another height means that the loop timed a different scaling.
    if (fixture.pane.TransformedImage().height() != 690) {
        state.SkipWithError("the page was not shown at fit page");
        return;
    }
    // Runs after the timed loop, so it adds nothing to our time, and with the same number of
    // rounds.
    state.counters["peer_libtiff_s"] = LibtiffSeconds(fixture.path, state.iterations());
    state.counters["goal_ratio"] = 0.83;
}

} // namespace

BENCHMARK(PageDecode)->Name("page-decode")->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so this must come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
