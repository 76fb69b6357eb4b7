#include "windows/viewer/FXViewerPrinter.h"

#include "base/FXExceptions.h"
#include "model/fax/FXTiffPicture.h"
#include "ui/base/FXWindow.h"

#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <tiffio.h>

#include <vector>

namespace {

const QString kNotReadable = QStringLiteral("The page cannot be read.");
const QString kNoFile = QStringLiteral("No file holds the page.");

QString InHome(const QString& name) {
    return QDir(TemporaryHome::Path()).filePath(name);
}

// Bilevel pages written with libtiff itself, as a fax server would, every pixel inked.
void WriteInkedPages(const QString& path, int pages, int width, int height, float xDpi, float yDpi) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tiff, nullptr);
    const std::vector<uint8_t> row(static_cast<size_t>((width + 7) / 8), 0xff);
    for (int page = 0; page < pages; ++page) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_NONE));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISWHITE));
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, xDpi);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, yDpi);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, uint32_t(FILETYPE_PAGE));
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, uint16_t(page), uint16_t(pages));
        for (int y = 0; y < height; ++y)
            ASSERT_GE(TIFFWriteScanline(tiff, const_cast<uint8_t*>(row.data()), uint32_t(y), 0), 0);
        ASSERT_TRUE(TIFFWriteDirectory(tiff));
    }
    TIFFClose(tiff);
}

// The captured output of a poppler tool, which must end well within the deadline.
QList<QByteArray> Run(const QString& program, const QStringList& arguments) {
    ChildProcess child(program, arguments, ChildProcess::Output::Capture);
    QList<QByteArray> lines;
    while (const std::optional<QByteArray> line = child.ReadLine(10000))
        lines << *line;
    EXPECT_EQ(child.WaitForExit(10000), std::optional<int>(0)) << program.toStdString();
    return lines;
}

// The sheets of a printed PDF in points, as pdfinfo reads them; none when nothing was printed.
QList<QSizeF> Sheets(const QString& pdf) {
    if (!QFile::exists(pdf))
        return {};
    QList<QSizeF> sheets;
    const QRegularExpression size(QStringLiteral(R"(^Page +\d+ size: +([\d.]+) x ([\d.]+) pts)"));
    int pages = -1;
    for (const QByteArray& line :
         Run(QStringLiteral("pdfinfo"),
             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), pdf})) {
        if (line.startsWith("Pages:"))
            pages = line.mid(6).trimmed().toInt();
        if (const QRegularExpressionMatch match = size.match(QString::fromUtf8(line)); match.hasMatch())
            sheets << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    EXPECT_EQ(pages, sheets.size());
    return sheets;
}

// Where the ink lies on the first sheet, in points (the sheet rendered at 72 dpi).
QRect InkBounds(const QString& pdf) {
    const QString base = InHome(QStringLiteral("sheet"));
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), pdf, base});
    const QImage sheet(base + QStringLiteral(".pgm"));
    QRect bounds;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (qGray(sheet.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QPageLayout Layout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, qreal margin) {
    return QPageLayout(QPageSize(size), orientation, QMarginsF(margin, margin, margin, margin),
                       QPageLayout::Point);
}

// One page of the viewer and the file page that holds it.
struct PageFile {
    QString file;
    int index;
};

class ViewerPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        services.SetText(QStringLiteral("ViewerNotEnoughMemoryMessage"), kNotReadable);
        services.SetText(QStringLiteral("ViewerFileNotFoundMessage"), kNoFile);
    }

    // Prints as the viewer does; the dialog answers from the event loop, as the user would,
    // and the print is over once the answer ran.
    void Print(int pageCount, FXViewerPrinter::PageReader reader, const QPageLayout& setup) {
        bool answered = false;
        const FXViewerPrinter::PrintDialog dialog = [&](QPrinter& printer, int offeredPages, QWidget*,
                                                        FXViewerPrinter::Answered answer) {
            offered = offeredPages;
            QTimer::singleShot(0, [&, target = &printer, answer] {
                if (!cancel) {
                    target->setOutputFormat(QPrinter::PdfFormat);
                    target->setOutputFileName(pdf);
                    target->setFromTo(from, to);
                }
                answer(!cancel);
                answered = true;
            });
        };
        FXViewerPrinter(nullptr, pageCount, std::move(reader), dialog).Print(setup);
        ASSERT_TRUE(WaitFor([&] { return answered; }, 20000));
    }

    // Reads as the viewer does: a file that does not open raises, a page the file lacks is no
    // picture, and a page beyond the files lies in no file.
    FXViewerPrinter::PageReader Reader(const QList<PageFile>& pages) {
        return [this, pages](int page) {
            read << page;
            if (page >= pages.size())
                throw FXFileNotFoundException(QStringLiteral("No file holds page %1").arg(page));
            FXTiffPicture reader;
            if (!reader.Open(pages[page].file))
                throw UnsupportedFormatException(reader.LastErrorMessage());
            return reader.SetImageIndex(pages[page].index, true) ? reader.ReadAsPicture(true) : QImage();
        };
    }
    QList<PageFile> FivePageFax() {
        const QString file = InHome(QStringLiteral("fax.tif"));
        WriteInkedPages(file, 5, 1728, 1100, 204, 98);
        QList<PageFile> pages;
        for (int index = 0; index < 5; ++index)
            pages << PageFile{file, index};
        return pages;
    }

    TestServices services;
    QString pdf = InHome(QStringLiteral("printed.pdf"));
    int from = 0;
    int to = 0;
    bool cancel = false;
    int offered = -1;
    QList<int> read;
};

struct Range {
    const char* name;
    int from;
    int to;
    QList<int> printed;
};

void PrintTo(const Range& range, std::ostream* out) {
    *out << range.name;
}

class PrintedRanges : public ViewerPrinting, public ::testing::WithParamInterface<Range> {};

} // namespace

// The dialog's "all pages" reports the range 0 to 0; a range past the last page prints what
// exists and nothing more, without a message.
TEST_P(PrintedRanges, PrintTheChosenPagesThatExistOnSheetsOfThePageSetup) {
    const QList<PageFile> pages = FivePageFax();
    from = GetParam().from;
    to = GetParam().to;
    Print(5, Reader(pages), Layout(QPageSize::Letter, QPageLayout::Landscape, 18));

    EXPECT_EQ(offered, 5);
    EXPECT_EQ(read, GetParam().printed);
    const QList<QSizeF> sheets = Sheets(pdf);
    ASSERT_EQ(sheets.size(), GetParam().printed.size());
    for (const QSizeF& sheet : sheets) {
        EXPECT_NEAR(sheet.width(), 792, 0.5);
        EXPECT_NEAR(sheet.height(), 612, 0.5);
    }
    EXPECT_EQ(services.Alerts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ranges, PrintedRanges,
                         ::testing::Values(Range{"All", 0, 0, {0, 1, 2, 3, 4}},
                                           Range{"OneToFive", 1, 5, {0, 1, 2, 3, 4}},
                                           Range{"TwoToThree", 2, 3, {1, 2}},
                                           Range{"FourToNine", 4, 9, {3, 4}}, Range{"SevenToNine", 7, 9, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerPrinting, ACancelledDialogReadsAndPrintsNothing) {
    cancel = true;
    Print(5, Reader(FivePageFax()), Layout(QPageSize::A4, QPageLayout::Portrait, 0));
    EXPECT_EQ(read, QList<int>());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(services.Alerts(), QStringList());
}

// A printer that cannot take the pages is a failure the window shows, not an empty print.
TEST_F(ViewerPrinting, APrintThatCannotStartIsShownAsAFailure) {
    services.ExpectErrors();
    const QString blocked = InHome(QStringLiteral("blocked"));
    QFile(blocked).open(QIODevice::WriteOnly);
    pdf = QDir(blocked).filePath(QStringLiteral("printed.pdf"));
    FXWindow::Guard(
        [&] { Print(5, Reader(FivePageFax()), Layout(QPageSize::A4, QPageLayout::Portrait, 0)); });

    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_TRUE(services.ReportedErrors()[0].message.contains(pdf))
        << services.ReportedErrors()[0].message.toStdString();
    EXPECT_EQ(read, QList<int>{0});
}

namespace {
struct Placement {
    const char* name;
    QSize pixels;
    float xDpi;
    float yDpi;
    QPageLayout setup;
    // Where the page's ink must lie on the sheet, in points.
    QRect drawn;
};

void PrintTo(const Placement& placement, std::ostream* out) {
    *out << placement.name;
}

class PrintedPlacement : public ViewerPrinting, public ::testing::WithParamInterface<Placement> {};
} // namespace

// A page's size on paper follows its resolutions (1728 x 1100 at 204 x 98 dpi is about 610 by
// 808 points), is scaled to touch two opposite edges of the printable area and is centred.
TEST_P(PrintedPlacement, DrawsThePageCentredInItsTrueProportions) {
    const Placement& placement = GetParam();
    const QString file = InHome(QStringLiteral("page.tif"));
    WriteInkedPages(file, 1, placement.pixels.width(), placement.pixels.height(), placement.xDpi,
                    placement.yDpi);
    Print(1, Reader({{file, 0}}), placement.setup);

    const QList<QSizeF> sheets = Sheets(pdf);
    ASSERT_EQ(sheets.size(), 1);
    const QSizeF paper = placement.setup.fullRect(QPageLayout::Point).size();
    EXPECT_NEAR(sheets[0].width(), paper.width(), 0.5);
    EXPECT_NEAR(sheets[0].height(), paper.height(), 0.5);
    const QRect ink = InkBounds(pdf);
    const QRect& drawn = placement.drawn;
    EXPECT_NEAR(ink.left(), drawn.left(), 2)
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_NEAR(ink.top(), drawn.top(), 2);
    EXPECT_NEAR(ink.width(), drawn.width(), 2);
    EXPECT_NEAR(ink.height(), drawn.height(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintedPlacement,
    ::testing::Values(Placement{"FaxPageOnA4",
                                {1728, 1100},
                                204,
                                98,
                                Layout(QPageSize::A4, QPageLayout::Portrait, 0),
                                {0, 26, 595, 790}},
                      Placement{"SmallPageIsEnlarged",
                                {200, 100},
                                72,
                                72,
                                Layout(QPageSize::A4, QPageLayout::Portrait, 0),
                                {0, 272, 595, 298}},
                      // The page is scaled down to the sheet's height, never turned to its orientation.
                      Placement{"FaxPageOnLandscapeA5",
                                {1728, 1100},
                                204,
                                98,
                                Layout(QPageSize::A5, QPageLayout::Landscape, 0),
                                {140, 0, 316, 420}},
                      Placement{"MarginsBoundThePrintableArea",
                                {1728, 1100},
                                204,
                                98,
                                Layout(QPageSize::A4, QPageLayout::Portrait, 36),
                                {36, 74, 523, 694}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
struct Fault {
    const char* name;
    // The viewer's pages for a fax of five, the third page made faulty.
    std::function<QList<PageFile>(QList<PageFile> pages)> fault;
    QString message;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class PrintingFault : public ViewerPrinting, public ::testing::WithParamInterface<Fault> {};
} // namespace

// A page that cannot be read stops printing with a message instead of a silently short print;
// the pages printed before it stay.
TEST_P(PrintingFault, StopsAtTheFaultyPageWithAMessage) {
    const QList<PageFile> pages = GetParam().fault(FivePageFax());
    Print(5, Reader(pages), Layout(QPageSize::A4, QPageLayout::Portrait, 0));

    EXPECT_EQ(read, (QList<int>{0, 1, 2}));
    EXPECT_EQ(Sheets(pdf).size(), 2);
    EXPECT_EQ(services.Alerts(), QStringList{GetParam().message});
    EXPECT_TRUE(services.LogLines().filter(QStringLiteral("Printing stops at page 3")).size() == 1)
        << services.LogLines().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrintingFault,
    ::testing::Values(Fault{"PageTheFileLacks",
                            [](QList<PageFile> pages) {
                                pages[2].index = 7;
                                return pages;
                            },
                            kNotReadable},
                      Fault{"DamagedFile",
                            [](QList<PageFile> pages) {
                                QFile damaged(InHome(QStringLiteral("damaged.tif")));
                                damaged.open(QIODevice::WriteOnly);
                                damaged.write("II*\0 not a page");
                                pages[2].file = damaged.fileName();
                                return pages;
                            },
                            kNotReadable},
                      Fault{"PageInNoFile", [](QList<PageFile> pages) { return pages.mid(0, 2); }, kNoFile}),
    [](const auto& info) { return std::string(info.param.name); });
