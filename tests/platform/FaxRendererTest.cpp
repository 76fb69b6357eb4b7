#include "platform/FaxRenderer.h"
#include "DrawingProcesses.h"
#include "platform/CancelToken.h"
#include "platform/PdfPageDrawing.h"
#include "platform/PlatformExceptions.h"
#include "platform/TiffFile.h"
#include "support/EventWait.h"
#include "support/TestDocuments.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <tiffio.h>

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <future>
#include <string>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using platform::FaxRenderer;
using platform::TiffFile;

// A fax page with a diagonal, so that a page that was scaled or re-dithered differs.
QImage FaxFormPage() {
    QImage page(FaxRenderer::PageWidth, 600, QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    for (int y = 0; y < page.height(); ++y)
        page.setPixel(y * 2, y, 1);
    page.setDotsPerMeterX(qRound(204 / 0.0254));
    page.setDotsPerMeterY(qRound(196 / 0.0254));
    return page;
}

QImage ColourPage() {
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(qRgb(200, 30, 30));
    page.setDotsPerMeterX(qRound(100 / 0.0254));
    page.setDotsPerMeterY(qRound(100 / 0.0254));
    return page;
}

struct Rendered {
    const char* name;
    std::function<QString()> make;
    int pages;
    // Of every page: its height and the width of the part that is not margin, in dots.
    int height;
    int contentWidth;
};

class RenderedDocuments : public testing::TestWithParam<Rendered> {};

// The ink's extent across the page; the rest is the white of the centring.
std::pair<int, int> InkColumns(const QImage& page) {
    int left = page.width();
    int right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelIndex(x, y) == 1 || qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_P(RenderedDocuments, BecomeG4PagesOfTheFaxWidthAtTheirPhysicalSize) {
    const Rendered& c = GetParam();
    const QString job = InHome(QStringLiteral("job.tif"));
    ASSERT_EQ(FaxRenderer().Render(c.make(), job), c.pages);

    TiffFile::Reader reader(job);
    ASSERT_EQ(reader.PageCount(), c.pages);
    for (int i = 0; i < c.pages; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(reader.SelectPage(i)) << reader.LastError().toStdString();
        EXPECT_EQ(reader.Compression(), COMPRESSION_CCITTFAX4);
        EXPECT_EQ(reader.Width(), FaxRenderer::PageWidth);
        EXPECT_NEAR(reader.Height(), c.height, 1);
        EXPECT_FLOAT_EQ(reader.HorizontalResolution(), 204);
        EXPECT_FLOAT_EQ(reader.VerticalResolution(), 196);
        if (c.contentWidth > 0) {
            const QImage page = reader.ReadPage();
            // The pictures are one even colour, dithered: their ink spans their width, centred.
            const auto [left, right] = InkColumns(page);
            EXPECT_NEAR(right - left + 1, c.contentWidth, 3);
            EXPECT_NEAR(left, (FaxRenderer::PageWidth - c.contentWidth) / 2, 3);
        }
    }
    EXPECT_FALSE(QFile::exists(job + QStringLiteral(".part")));
}

// A4 is 595 x 842 points: 1687 x 2292 dots. Pictures without a resolution are 72 dpi.
INSTANTIATE_TEST_SUITE_P(
    FaxRenderer, RenderedDocuments,
    testing::Values(
        Rendered{"ThreePageA4Pdf",
                 [] {
                     return MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    3);
                 },
                 3, 2292, 0},
        // Shrunk to the width: 1728 / 2385 of 8.27 inches.
        Rendered{"LandscapePdf",
                 [] {
                     return MakePdf(QStringLiteral("wide.pdf"), QPageSize(QPageSize::A4),
                                    QPageLayout::Landscape, 1);
                 },
                 1, 1174, 0},
        // Shrunk to the page length: 11.69 / 200 of 8.5 inches is 101 dots across.
        Rendered{"PdfPage200InchesLong",
                 [] {
                     return MakePdf(QStringLiteral("long.pdf"), QPageSize(QSizeF(8.5, 200), QPageSize::Inch),
                                    QPageLayout::Portrait, 1);
                 },
                 1, 2292, 0},
        Rendered{"Png", [] { return MakePicture(QStringLiteral("photo.png"), 300, 150, "PNG"); }, 1, 408,
                 850},
        Rendered{"PngOfAHundredThousandLines",
                 [] { return MakePicture(QStringLiteral("strip.png"), 100, 100'000, "PNG"); }, 1, 2292, 2},
        // 200 x 100 pixels at 100 dpi.
        Rendered{"ColourTiff",
                 [] {
                     const QString path = InHome(QStringLiteral("colour.tif"));
                     TiffFile::Write(path, {ColourPage(), ColourPage()}, TiffFile::Compression::Lzw);
                     return path;
                 },
                 2, 196, 408},
        Rendered{"FaxTiff",
                 [] {
                     const QString path = InHome(QStringLiteral("fax.tif"));
                     TiffFile::Write(path, {FaxFormPage()}, TiffFile::Compression::CcittG3);
                     return path;
                 },
                 1, 600, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaxRenderer, FaxPagesGoInUnchanged) {
    const QString fax = InHome(QStringLiteral("fax.tif"));
    TiffFile::Write(fax, {FaxFormPage()}, TiffFile::Compression::CcittG3);
    const QString job = InHome(QStringLiteral("job.tif"));
    FaxRenderer().Render(fax, job);
    const QImage page = TiffFile::ReadPage(job, 0);
    const QImage expected = FaxFormPage();
    ASSERT_EQ(page.size(), expected.size());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ASSERT_EQ(page.pixelIndex(x, y), expected.pixelIndex(x, y)) << x << ", " << y;
}

// Each page's square lands on its dots: 204 a square inch across after the 20 dots of centring,
// 196 down, with no grey at its edges, and the pages in the document's order.
TEST(FaxRenderer, PdfSquaresLandOnTheirDots) {
    const QString job = InHome(QStringLiteral("job.tif"));
    FaxRenderer().Render(
        MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 3), job);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        const QImage page = TiffFile::ReadPage(job, n);
        const int left = 20 + 204 * (n + 1);
        const int top = 196;
        const auto ink = [&](int x, int y) {
            return qGray(page.pixel(x, y)) < 128;
        };
        for (int d = 3; d < 190; d += 7) {
            EXPECT_TRUE(ink(left + d, top + 3)) << d;
            EXPECT_TRUE(ink(left + 3, top + d)) << d;
            EXPECT_FALSE(ink(left - 3, top + d)) << d;
            EXPECT_FALSE(ink(left + 204 + 3, top + d)) << d;
            EXPECT_FALSE(ink(left + d, top - 3)) << d;
            EXPECT_FALSE(ink(left + d, top + 196 + 3)) << d;
        }
        EXPECT_FALSE(ink(10, 10));
        EXPECT_FALSE(ink(1000, 1000));
    }
}

// A PDF of one page of the size, with a line across it.
QString PdfPageOfPoints(int width, int height) {
    const QByteArray drawing = "0 0 m 612 792 l 10 w S";
    return WriteBytes(QStringLiteral("sized.pdf"),
                      PdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) +
                                 " " + QByteArray::number(height) + "] /Contents 4 0 R >>",
                             "<< /Length " + QByteArray::number(drawing.size()) + " >>\nstream\n" + drawing +
                                 "\nendstream"}));
}

struct Unreadable {
    const char* name;
    std::function<QString()> make;
    // What the message must say beyond the document's name.
    const char* reason = "";
};

class UnreadableDocuments : public testing::TestWithParam<Unreadable> {};

// Each raises an error the composer can show, and the job file that was there stays.
TEST_P(UnreadableDocuments, RaiseAClearErrorAndLeaveTheJobFile) {
    const QString job = WriteBytes(QStringLiteral("job.tif"), "earlier");
    const QString document = GetParam().make();
    try {
        FaxRenderer().Render(document, job);
        ADD_FAILURE() << "rendered";
    } catch (const UnsupportedFormatException& error) {
        EXPECT_TRUE(error.Message().contains(document)) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QLatin1String(GetParam().reason)))
            << error.Message().toStdString();
    }
    EXPECT_EQ(ReadBytes(job), "earlier");
    EXPECT_FALSE(QFile::exists(job + QStringLiteral(".part")));
}

INSTANTIATE_TEST_SUITE_P(
    FaxRenderer, UnreadableDocuments,
    testing::Values(
        Unreadable{"TextFile",
                   [] { return WriteBytes(QStringLiteral("notes.txt"), "Dear sir,\nplease find\n"); },
                   "picture"},
        // Starts as a TIFF does but for the zero byte of its signature.
        Unreadable{"TextLikeATiff", [] { return WriteBytes(QStringLiteral("mm.txt"), "MM*Mrs Smith\n"); },
                   "picture"},
        Unreadable{"EmptyFile",
                   [] {
                       return WriteBytes(QStringLiteral("empty.pdf"), {});
                   }},
        Unreadable{"CutPdf",
                   [] {
                       const QString pdf = MakePdf(QStringLiteral("whole.pdf"), QPageSize(QPageSize::A4),
                                                   QPageLayout::Portrait, 3);
                       return WriteBytes(QStringLiteral("cut.pdf"),
                                         ReadBytes(pdf).left(ReadBytes(pdf).size() / 3));
                   }},
        Unreadable{"PasswordProtectedPdf", MakeEncryptedPdf, "password"},
        // Shrunk to the width or the length, each rounds to no dot the other way.
        Unreadable{"PdfPageAMillionPointsWideAndOneLong", [] { return PdfPageOfPoints(1'000'000, 1); },
                   "has no size that can be drawn"},
        Unreadable{"PdfPageOnePointWideAndAMillionLong", [] { return PdfPageOfPoints(1, 1'000'000); },
                   "has no size that can be drawn"},
        Unreadable{"PdfHeaderOnly",
                   [] {
                       return WriteBytes(QStringLiteral("header.pdf"), "%PDF-1.4\n%\xe2\xe3\n");
                   }},
        Unreadable{"CutTiff",
                   [] {
                       const QString path = InHome(QStringLiteral("whole.tif"));
                       TiffFile::Write(path, {ColourPage()}, TiffFile::Compression::Lzw);
                       return WriteBytes(QStringLiteral("cut.tif"), ReadBytes(path).left(40));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaxRenderer, AMissingDocumentIsAnIOError) {
    EXPECT_THROW(FaxRenderer().Render(InHome(QStringLiteral("gone.pdf")), InHome(QStringLiteral("job.tif"))),
                 IOException);
}

// Pages of a few bytes that cost without bound: one that draws for minutes gets its time and no
// more, and fails the document as an unreadable one does; 10,000 dots square of G4 become a fax
// page without a picture of the page's size in 32 bits.
TEST(FaxRenderer, PagesThatCostWithoutBoundAreKeptInBounds) {
    const QString job = WriteBytes(QStringLiteral("job.tif"), "earlier");
    const FaxRenderer renderer(FaxRenderer::DefaultPageLengthInches, std::chrono::milliseconds(200));
    try {
        renderer.Render(MakeCostlyPdf(1'000'000), job);
        ADD_FAILURE() << "rendered";
    } catch (const UnsupportedFormatException& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("takes more than 200 ms")))
            << error.Message().toStdString();
    }
    EXPECT_EQ(ReadBytes(job), "earlier");

    ASSERT_EQ(
        renderer.Render(
            QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/fuzz-cases/tiff-g4-10000-square.tif"), job),
        1);
    const QImage page = TiffFile::ReadPage(job, 0);
    EXPECT_EQ(page.width(), FaxRenderer::PageWidth);
    EXPECT_EQ(page.depth(), 1);
}

// Small forms that draw each other 10^5 times never come to poppler's stop between operations:
// the page's drawing ends with its budget all the same, once its process has spent it drawing
// however long a busy machine takes for that, and the document fails as an unreadable one does,
// leaving no process behind.
TEST(FaxRenderer, APageOfNestedFormsEndsWithItsBudget) {
    const QString job = WriteBytes(QStringLiteral("job.tif"), "earlier");
    constexpr std::chrono::milliseconds budget{300};
    const FaxRenderer renderer(FaxRenderer::DefaultPageLengthInches, budget);
    const auto spent = [] {
        rusage reaped{};
        getrusage(RUSAGE_CHILDREN, &reaped);
        return std::chrono::seconds(reaped.ru_utime.tv_sec + reaped.ru_stime.tv_sec) +
               std::chrono::microseconds(reaped.ru_utime.tv_usec + reaped.ru_stime.tv_usec);
    };
    const auto before = spent();
    try {
        renderer.Render(kNestedForms, job);
        ADD_FAILURE() << "rendered";
    } catch (const UnsupportedFormatException& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("takes more than 300 ms")))
            << error.Message().toStdString();
    }
    // The drawing program, and the process that forks for it, both reaped.
    const auto drawing = std::chrono::duration_cast<std::chrono::milliseconds>(spent() - before);
    EXPECT_GE(drawing, budget);
    EXPECT_LT(drawing, budget + std::chrono::seconds(1));
    EXPECT_EQ(ReadBytes(job), "earlier");
    EXPECT_EQ(ChildProcesses(), 0);
}

TEST(FaxRenderer, ForkedDrawingProcessesEndWithTheirBudget) {
    const QString pdf = NestedFormsAfterABlankPage();
    const QString job = WriteBytes(QStringLiteral("job.tif"), "earlier");
    try {
        // Room for the program's start and the blank page, a tenth of a second of drawing.
        FaxRenderer(FaxRenderer::DefaultPageLengthInches, std::chrono::seconds(1)).Render(pdf, job);
        ADD_FAILURE() << "rendered";
    } catch (const UnsupportedFormatException& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("Page 2 of"))) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QLatin1String("takes more than 1000 ms")))
            << error.Message().toStdString();
    }
    EXPECT_EQ(ReadBytes(job), "earlier");
    EXPECT_EQ(ChildProcesses(), 0);
    // Killed processes go at once; none is left drawing.
    EXPECT_TRUE(WaitFor([&] { return ProcessesDrawing(pdf) == 0; }, 5000)) << ProcessesDrawing(pdf);
}

TEST(FaxRenderer, ACancelEndsTheDrawingOfAPage) {
    platform::CancelToken token;
    std::future<void> rendering = std::async(std::launch::async, [token] {
        const platform::CancelToken::Scope scope(token);
        FaxRenderer().Render(kNestedForms, InHome(QStringLiteral("job.tif")));
    });
    // Whatever fails here, the rendering is cancelled before the test waits for its end.
    const auto cancel = qScopeGuard([&] { token.Cancel(); });
    ASSERT_TRUE(WaitFor([] { return ChildProcesses() > 0; }, 20000));
    token.Cancel();
    ASSERT_EQ(rendering.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_THROW(rendering.get(), CancelledException);
    EXPECT_EQ(ChildProcesses(), 0);
    EXPECT_FALSE(QFile::exists(InHome(QStringLiteral("job.tif"))));
}

namespace {

// Where the drawn picture's grays first differ from the expected page's, or nothing: a
// comparison a pixel at a time through the test macros takes most of a test's time.
std::string FirstGrayDifference(const QImage& drawn, const QImage& expected) {
    const QImage ours = drawn.convertToFormat(QImage::Format_Grayscale8);
    const QImage theirs = expected.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < theirs.height(); ++y) {
        const uchar* line = ours.constScanLine(y);
        const uchar* other = theirs.constScanLine(y);
        for (int x = 0; x < theirs.width(); ++x) {
            if (line[x] != other[x])
                return std::to_string(x) + ", " + std::to_string(y);
        }
    }
    return {};
}

} // namespace

// One drawing program draws page after page, in any order, as a program of its own draws each.
TEST(FaxRenderer, ADrawingProgramDrawsPageAfterPage) {
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 3);
    const QString job = InHome(QStringLiteral("job.tif"));
    ASSERT_EQ(FaxRenderer().Render(pdf, job), 3);
    platform::PdfPageDrawer drawer(FaxRenderer::DefaultDrawingProgram(), pdf,
                                   platform::DrawingBudget::MostCap);
    for (const int index : {2, 0, 1}) {
        SCOPED_TRACE(index + 1);
        const platform::PdfPageDrawer::Drawn drawn = drawer.Draw(
            index, FaxRenderer::HorizontalDpi, FaxRenderer::VerticalDpi, QSize(FaxRenderer::PageWidth, 2292),
            FaxRenderer::MaximumPictureBytes, std::chrono::seconds(20), [] { return false; });
        ASSERT_EQ(drawn.failure, platform::PdfPageDrawer::Failure::None) << drawn.reason.toStdString();
        const QImage page = TiffFile::ReadPage(job, index);
        ASSERT_EQ(drawn.picture.size(), page.size());
        EXPECT_EQ(FirstGrayDifference(drawn.picture, page), "");
    }
}

// A process forked by the drawing program draws as the program does, and ends with it.
TEST(FaxRenderer, AForkedDrawingProcessDrawsAsItsProgram) {
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 3);
    const QString job = InHome(QStringLiteral("job.tif"));
    ASSERT_EQ(FaxRenderer().Render(pdf, job), 3);
    auto program = std::make_unique<platform::PdfPageDrawer>(FaxRenderer::DefaultDrawingProgram(), pdf,
                                                             platform::DrawingBudget::MostCap);
    const std::unique_ptr<platform::PdfPageDrawer> forked = program->Forks()->Fork();
    const auto draw = [&](int index) {
        return forked->Draw(index, FaxRenderer::HorizontalDpi, FaxRenderer::VerticalDpi,
                            QSize(FaxRenderer::PageWidth, 2292), FaxRenderer::MaximumPictureBytes,
                            std::chrono::seconds(20), [] { return false; });
    };
    const platform::PdfPageDrawer::Drawn drawn = draw(1);
    ASSERT_EQ(drawn.failure, platform::PdfPageDrawer::Failure::None) << drawn.reason.toStdString();
    const QImage page = TiffFile::ReadPage(job, 1);
    ASSERT_EQ(drawn.picture.size(), page.size());
    EXPECT_EQ(FirstGrayDifference(drawn.picture, page), "");
    // The program, the process that forks for it and the fork, once those of the rendering
    // before have gone.
    EXPECT_TRUE(WaitFor([&] { return ProcessesDrawing(pdf) == 3; }, 5000)) << ProcessesDrawing(pdf);
    program.reset();
    EXPECT_EQ(draw(2).failure, platform::PdfPageDrawer::Failure::Failed);
    EXPECT_TRUE(WaitFor([&] { return ProcessesDrawing(pdf) == 0; }, 5000)) << ProcessesDrawing(pdf);
}

// A drawing program that fails or answers anything but the page fails the document, and no
// answer makes the renderer allocate what it claims.
TEST(FaxRenderer, ADrawingProgramThatFailsFailsTheDocument) {
    // A4 at 196 dpi is 2292 dots long; a job page's line is 216 bytes.
    const QByteArray header = "header(1728, 2292, 1, 216, 216 * 2292)";
    const struct {
        const char* name;
        QByteArray answer;
        const char* reason;
        // Room for the program's start, but for the answers that never come.
        std::chrono::milliseconds budget = std::chrono::seconds(20);
    } cases[] = {
        {"ends at once", "", "Cannot render page 1"},
        {"answers garbage", "out.write(b'garbage ' * 10)", "Cannot render page 1"},
        {"claims a huge picture", "header(1728, 2292, 1, 216, 1 << 62)", "Cannot render page 1"},
        {"claims a page ten times as long", "header(1728, 22920, 1, 216, 216 * 22920)",
         "Cannot render page 1"},
        {"claims a picture of colours", "header(1728, 2292, 4, 4 * 1728, 4 * 1728 * 2292)",
         "Cannot render page 1"},
        {"sends half its picture", header + "; out.write(bytes(1000))", "Cannot render page 1"},
        {"sends more than its picture", header + "; out.write(bytes(216 * 2292 + 100))",
         "Cannot render page 1"},
        // Its time is what it draws: one that draws without an end fails at its budget, one that
        // neither draws nor answers at the last resort, ten budgets of silence.
        {"draws and never answers", "while True: pass", "takes more than 300 ms",
         std::chrono::milliseconds(300)},
        {"never answers", "time.sleep(600)", "Cannot render page 1", std::chrono::milliseconds(300)},
    };
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = Executable(QStringLiteral("drawer.py"),
                                           "#!/usr/bin/env python3\n"
                                           "import struct, sys, time\n"
                                           "out = sys.stdout.buffer\n"
                                           "def header(*numbers): out.write(struct.pack('=5q', *numbers))\n" +
                                               c.answer + "\nout.flush()\n");
        const QString job = WriteBytes(QStringLiteral("job.tif"), "earlier");
        try {
            FaxRenderer(FaxRenderer::DefaultPageLengthInches, c.budget, program).Render(pdf, job);
            ADD_FAILURE() << "rendered";
        } catch (const UnsupportedFormatException& error) {
            EXPECT_TRUE(error.Message().contains(QLatin1String(c.reason))) << error.Message().toStdString();
        }
        EXPECT_EQ(ReadBytes(job), "earlier");
        EXPECT_EQ(ChildProcesses(), 0);
    }
    EXPECT_THROW(FaxRenderer(FaxRenderer::DefaultPageLengthInches, std::chrono::seconds(1),
                             InHome(QStringLiteral("no-such-program")))
                     .Render(pdf, InHome(QStringLiteral("job.tif"))),
                 UnsupportedFormatException);
}

// A page that fails ends the document at once: the pages under way stop with it, whatever
// time their budget still gives them.
TEST(FaxRenderer, AFailedPageStopsThePagesUnderWay) {
    const QString program =
        Executable(QStringLiteral("drawer.py"), "#!/usr/bin/env python3\n"
                                                "import sys, time\n"
                                                "if not sys.stdin.readline().startswith('0 '):\n"
                                                "    time.sleep(600)\n");
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 3);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(
        FaxRenderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget, program)
            .Render(pdf, InHome(QStringLiteral("job.tif"))),
        UnsupportedFormatException);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(ChildProcesses(), 0);
}

// Whatever keeps the forked drawing processes from coming, the program draws the pages left
// itself, one at a time: a program without the process that forks for it, one whose forking
// process forks none.
TEST(FaxRenderer, TheProgramDrawsThePagesLeftWhenItsForksCannotBeHad) {
    const QString pdf = MakeStripsPdf(4);
    const QString expected = InHome(QStringLiteral("expected.tif"));
    ASSERT_EQ(FaxRenderer().Render(pdf, expected), 4);
    const QByteArray program = QFile::encodeName(FaxRenderer::DefaultDrawingProgram());
    const struct {
        const char* name;
        QByteArray script;
    } cases[] = {
        {"without its forking process", "#!/bin/sh\nexec '" + program + "' \"$@\" 3<&-\n"},
        {"whose forking process forks none",
         "#!/usr/bin/env python3\n"
         "import os, socket, sys\n"
         "control = socket.socket(fileno=3)\n"
         "if os.fork() == 0:\n"
         "    nothing = os.open(os.devnull, os.O_RDWR)\n"
         "    for end in (0, 1, 2):\n"
         "        os.dup2(nothing, end)\n"
         "    while True:\n"
         "        message, ends, flags, address = socket.recv_fds(control, 1, 2)\n"
         "        if not message:\n"
         "            os._exit(0)\n"
         "        for end in ends:\n"
         "            os.close(end)\n"
         "control.close()\n"
         "os.execv('" +
             program + "', ['" + program + "'] + sys.argv[1:])\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString job = InHome(QStringLiteral("job.tif"));
        try {
            ASSERT_EQ(FaxRenderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget,
                                  Executable(QStringLiteral("drawer"), c.script))
                          .Render(pdf, job),
                      4);
        } catch (const UnsupportedFormatException& error) {
            FAIL() << error.Message().toStdString();
        }
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(TiffFile::ReadPage(job, page), TiffFile::ReadPage(expected, page)) << page + 1;
        EXPECT_EQ(ChildProcesses(), 0);
    }
}

// Without forks, a page that ends the program fails the document, and the pages that wait for
// the program wait no more.
TEST(FaxRenderer, APageThatEndsTheProgramWithoutForksFailsTheDocument) {
    const QString program = Executable(
        QStringLiteral("drawer"),
        "#!/bin/sh\nexec '" + QFile::encodeName(FaxRenderer::DefaultDrawingProgram()) + "' \"$@\" 3<&-\n");
    const QString pdf = NestedFormsAfterABlankPage();
    std::future<void> rendering = std::async(std::launch::async, [&] {
        FaxRenderer(FaxRenderer::DefaultPageLengthInches, std::chrono::seconds(1), program)
            .Render(pdf, InHome(QStringLiteral("job.tif")));
    });
    ASSERT_EQ(rendering.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    try {
        rendering.get();
        ADD_FAILURE() << "rendered";
    } catch (const UnsupportedFormatException& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("takes more than 1000 ms")))
            << error.Message().toStdString();
    }
    EXPECT_EQ(ChildProcesses(), 0);
}

// The CPU time that a process has spent, in clock ticks.
long long CpuTicks(pid_t process) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // User and system time are the 12th and 13th fields after the name.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// A forking process that goes in the middle of a document takes its forks with it: the page a
// fork was drawing, and those left, are drawn by the program; the processes that come to the
// program with the forking process's end are reaped as they end, none left a zombie while the
// program draws on.
TEST(FaxRenderer, ADocumentOutlivesTheForkingProcessOfItsProgram) {
    // The second page, which a fork draws while the program draws the first, takes a good part
    // of a second of a processor, well over a tenth: a fork that runs and has drawn for less
    // holds its page, whatever the machine's load.
    constexpr int pages = 2;
    const QString pdf = MakeCostlyPdf(10, pages);
    platform::DrawingBudget budget(
        pages * (platform::DrawingBudget::LeastCap + platform::DrawingBudget::ForkServerCap), pages);
    const FaxRenderer renderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget,
                               FaxRenderer::DefaultDrawingProgram(), budget);
    std::future<int> rendering = std::async(
        std::launch::async, [&] { return renderer.Render(pdf, InHome(QStringLiteral("job.tif"))); });
    const long long tenth = sysconf(_SC_CLK_TCK) / 10;
    // The program is this process's child, the forking process the program's, a fork its own;
    // once one is seen drawing, it is the one.
    pid_t program = -1;
    pid_t forking = -1;
    QList<pid_t> forks;
    bool drawing = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (drawing)
                return true;
            const QList<std::pair<pid_t, pid_t>> processes = DrawingProcesses(pdf);
            const auto childrenOf = [&](pid_t parent) {
                QList<pid_t> children;
                for (const auto& process : processes)
                    if (process.second == parent)
                        children.append(process.first);
                return children;
            };
            program = childrenOf(::getpid()).value(0, -1);
            forking = program > 0 ? childrenOf(program).value(0, -1) : -1;
            forks = forking > 0 ? childrenOf(forking) : QList<pid_t>();
            drawing = std::any_of(forks.begin(), forks.end(), [&](pid_t fork) {
                const long long ticks = CpuTicks(fork);
                return ticks > 0 && ticks < tenth &&
                       ChildProcessList(forking).contains(QStringLiteral("%1 (norvane-render) R").arg(fork));
            });
            return drawing;
        },
        15000));
    ASSERT_EQ(::kill(forking, SIGKILL), 0);
    // It ends, and its forks with it: they come to the program, which reaps each as it ends.
    QStringList gone = {QString::number(forking)};
    for (const pid_t fork : forks)
        gone.append(QString::number(fork));
    const auto left = [&] {
        const QRegularExpression ended(QStringLiteral("^(%1) |\\) Z$").arg(gone.join(QLatin1Char('|'))));
        return ChildProcessList(program).filter(ended);
    };
    // While the program draws the page left, a good part of a second of a processor.
    const QRegularExpression draws(QStringLiteral("^%1 .* [^Z]$").arg(program));
    bool reaped = false;
    WaitFor(
        [&] {
            const bool none = left().isEmpty();
            const bool drawing = !ChildProcessList().filter(draws).isEmpty();
            reaped = none && drawing;
            return reaped || !drawing;
        },
        5000);
    EXPECT_TRUE(reaped) << left().join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(rendering.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    try {
        EXPECT_EQ(rendering.get(), pages);
    } catch (const UnsupportedFormatException& error) {
        FAIL() << error.Message().toStdString();
    }
    EXPECT_EQ(TiffFile::PageCount(InHome(QStringLiteral("job.tif"))), pages);
    EXPECT_EQ(ChildProcesses(), 0);
}

TEST(FaxRenderer, CancellingLeavesNoFile) {
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 3);
    const QString job = InHome(QStringLiteral("job.tif"));
    platform::CancelToken token;
    token.Cancel();
    const platform::CancelToken::Scope scope(token);
    EXPECT_THROW(FaxRenderer().Render(pdf, job), CancelledException);
    EXPECT_FALSE(QFile::exists(job));
    EXPECT_FALSE(QFile::exists(job + QStringLiteral(".part")));
}

} // namespace

// Pages of pure black and white skip error diffusion; every page must still come out dot for dot
// as diffusion makes it, whether or not it holds a grey.
TEST(FaxRenderer, GreyPagesBecomeWhatErrorDiffusionMakesOfThem) {
    struct Case {
        const char* name;
        std::function<uchar(int x, int y)> dot;
    };
    const Case cases[] = {
        {"black and white",
         [](int x, int y) {
             return uchar((x / 3 + y / 5) % 7 == 0 || x == 1727 ? 0 : 255);
         }},
        {"black and white with one grey dot",
         [](int x, int y) {
             return uchar(x == 900 && y == 150 ? 128 : (x + y) % 9 == 0 ? 0 : 255);
         }},
        {"a grey ramp",
         [](int x, int) {
             return uchar(x * 255 / 1727);
         }},
    };
    for (const Case& c : cases) {
        QImage grey(FaxRenderer::PageWidth, 300, QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                grey.scanLine(y)[x] = c.dot(x, y);
        grey.setDotsPerMeterX(qRound(204 / 0.0254));
        grey.setDotsPerMeterY(qRound(196 / 0.0254));
        const QString picture = InHome(QStringLiteral("grey.png"));
        ASSERT_TRUE(grey.save(picture, "PNG")) << c.name;
        const QString job = InHome(QStringLiteral("job.tif"));
        FaxRenderer().Render(picture, job);

        const QImage page = TiffFile::ReadPage(job, 0);
        const QImage expected = grey.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither | Qt::MonoOnly);
        ASSERT_EQ(page.size(), expected.size()) << c.name;
        int differing = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                differing += page.pixelColor(x, y) != expected.pixelColor(x, y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}
