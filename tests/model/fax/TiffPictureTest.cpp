/*
 * Checks FXTiffPicture from both sides: reading pages that libtiff itself encoded, and writing
 * pages that a second instance then reads back. The reading tests draw a page with InkedPage,
 * encode it with WriteWithLibtiff and compare pixels through SameInk, so the expected picture does
 * not come from the class under test. The failure tests hand it plain text or a file damaged by
 * CutStrip. The writing tests keep one order: Create, then picture, tags and WriteBW for a page,
 * AddImage before each further page, and Close, after which the file stands under its final name.
 */
#include "FaxTestSupport.h"

#include "model/fax/FXTiffPicture.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <tiffio.h>

#include <vector>

namespace {

// A page with ink in a few known places, 1-bit or grey.
QImage InkedPage(int width, int height, QImage::Format format) {
    QImage drawn(width, height, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.fillRect(10, 10, 40, 15, Qt::black);
    // Grey 60 lies below the 128 that SameInk uses, and the threshold conversion turns it black,
    // so this block counts as ink in both formats.
    painter.fillRect(width - 30, height - 20, 20, 12, QColor(60, 60, 60));
    painter.end();
    return format == QImage::Format_Mono ? drawn.convertToFormat(format, Qt::ThresholdDither | Qt::MonoOnly)
                                         : drawn.convertToFormat(format);
}

// One page written with libtiff itself, as another program would: resolutions of 0 are left out.
void WriteWithLibtiff(const QString& path, const QImage& page, uint16_t compression, float xDpi, float yDpi) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    // A failed ASSERT leaves only this helper; the calling test runs on and then stops at its own
    // Open check.
    ASSERT_NE(tiff, nullptr);
    const bool bilevel = page.format() == QImage::Format_Mono;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(page.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(page.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(bilevel ? 1 : 8));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 uint16_t(bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK));
    // The whole page is one strip, so its byte count fits inside the directory entry itself, which
    // is where CutStrip overwrites it.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(page.height()));
    if (xDpi > 0)
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, xDpi);
    if (yDpi > 0)
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, yDpi);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
    // Mono pages of ours hold ink as bit 1, which is min-is-white's meaning.
    const QImage rows = bilevel && qGray(page.color(1)) > qGray(page.color(0)) ? [&] {
        // This flips the bits and leaves the colour table alone. Only the raw bits go into the
        // file, so they have to carry ink as 1 whatever the table says.
        QImage inverted = page;
        inverted.invertPixels();
        return inverted;
    }() : page;
    // Bilevel rows are rounded up to whole bytes: 1728 pixels give 216 bytes, 300 would give 38.
    // QImage pads its scan lines further, and that padding is not copied.
    const int bytes = bilevel ? (page.width() + 7) / 8 : page.width();
    std::vector<uint8_t> row(static_cast<size_t>(bytes));
    for (int y = 0; y < page.height(); ++y) {
        // TIFFWriteScanline takes a writable buffer, so each row goes through a copy and the image
        // stays as it was.
        std::copy_n(rows.constScanLine(y), bytes, row.begin());
        ASSERT_GE(TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0), 0);
    }
    TIFFClose(tiff);
}

// Compares by grey level and not by stored bits, so a 1-bit picture can be held against a grey
// one, or against one with the opposite colour table. Different sizes are never the same ink.
bool SameInk(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((qGray(a.pixel(x, y)) < 128) != (qGray(b.pixel(x, y)) < 128))
                return false;
    return true;
}

// QImage keeps whole dots per metre, so the way back needs rounding: 204 dpi is stored as 8031,
// and 8031 * 0.0254 = 203.99 gives 204 again.
int Dpi(int dotsPerMetre) {
    return qRound(dotsPerMetre * 0.0254);
}

// The first page's strip running past the end of the file, as a transfer that broke off leaves it.
void CutStrip(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray tiff = file.readAll();
    // Bytes 4 to 7 of the header hold the offset of the first directory. The numbers are read as
    // little-endian, the order libtiff writes on a little-endian machine.
    const quint32 directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    const quint16 entries = qFromLittleEndian<quint16>(tiff.constData() + directory);
    for (quint16 i = 0; i < entries; ++i) {
        // A directory is a 2-byte count followed by 12-byte entries, so entry 3 starts 38 bytes
        // in. Within an entry the tag is at byte 0 and the value at byte 8.
        char* entry = tiff.data() + directory + 2 + 12 * i;
        if (qFromLittleEndian<quint16>(entry) == TIFFTAG_STRIPBYTECOUNTS)
            qToLittleEndian<quint32>(quint32(tiff.size()) * 2, entry + 8);
    }
    // readAll left the position at the end; without the seek the patched bytes would be appended
    // after the old ones.
    file.seek(0);
    file.write(tiff);
}

} // namespace

struct ReaderCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QImage::Format format;
    int width;
    int height;
    uint16_t compression;
    // Resolutions as written to the file, where 0 means no tag; the expected values below are
    // those of the picture after the gaps are filled.
    float xDpi;
    float yDpi;
    int expectedXDpi;
    int expectedYDpi;
};

// GoogleTest finds this by the argument's type and prints the name where it would otherwise dump
// the struct's bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

class TiffPictureReads : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(TiffPictureReads, PageAtOneBitAndFullDepthWithItsResolution) {
    const ReaderCase c = GetParam();
    const QString path = QDir(FreshFolder(QStringLiteral("reader"))).filePath(QStringLiteral("page.tif"));
    const QImage page = InkedPage(c.width, c.height, c.format);
    WriteWithLibtiff(path, page, c.compression, c.xDpi, c.yDpi);

    FXTiffPicture reader;
    ASSERT_TRUE(reader.Open(path)) << reader.LastErrorMessage().toStdString();
    EXPECT_EQ(reader.ImageCount(), 1);
    EXPECT_EQ(reader.Compression(), c.compression);
    // This is the tag's own value, 0 for "nores", although the picture of that page reports 72.
    EXPECT_EQ(reader.HorizontalResolution(), c.xDpi);
    ASSERT_TRUE(reader.SetImageIndex(0, true));
    EXPECT_EQ(reader.Width(), c.width);

    // Passing false asks for one bit per pixel even from a grey page, which "lzwgrey" covers.
    const QImage mono = reader.ReadAsPicture(false);
    EXPECT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_TRUE(SameInk(mono, page));
    EXPECT_EQ(Dpi(mono.dotsPerMeterX()), c.expectedXDpi);
    EXPECT_EQ(Dpi(mono.dotsPerMeterY()), c.expectedYDpi);

    // A second read is a picture of its own, at full depth for printing.
    QImage full = reader.ReadAsPicture(true);
    EXPECT_EQ(full.depth() == 1, c.format == QImage::Format_Mono);
    // Blackening this copy would show up in the two comparisons below if the pictures shared
    // pixels with each other or with the reader.
    full.fill(Qt::black);
    EXPECT_TRUE(SameInk(reader.ReadAsPicture(false), page));
    EXPECT_TRUE(SameInk(mono, page));
    EXPECT_FALSE(reader.SetImageIndex(1, true));
}

INSTANTIATE_TEST_SUITE_P(
    , TiffPictureReads,
    ::testing::Values(
        ReaderCase{"g3fine", QImage::Format_Mono, 1728, 300, COMPRESSION_CCITTFAX3, 204, 196, 204, 196},
        ReaderCase{"g3normal", QImage::Format_Mono, 1728, 150, COMPRESSION_CCITTFAX3, 204, 98, 204, 98},
        ReaderCase{"g4fine", QImage::Format_Mono, 1728, 300, COMPRESSION_CCITTFAX4, 204, 196, 204, 196},
        ReaderCase{"g4normal", QImage::Format_Mono, 1728, 150, COMPRESSION_CCITTFAX4, 204, 98, 204, 98},
        ReaderCase{"lzwgrey", QImage::Format_Grayscale8, 300, 200, COMPRESSION_LZW, 150, 150, 150, 150},
        // A missing axis takes the other's; with neither a page is one pixel a point.
        ReaderCase{"onlyx", QImage::Format_Mono, 400, 100, COMPRESSION_CCITTFAX4, 204, 0, 204, 204},
        ReaderCase{"nores", QImage::Format_Mono, 400, 100, COMPRESSION_CCITTFAX4, 0, 0, 72, 72}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TiffPicture, FileThatIsNoTiffAnswersFalseAndKeepsItsFolder) {
    const QString folder = FreshFolder(QStringLiteral("bad"));
    WriteText(QDir(folder).filePath(QStringLiteral("page.tif")), "this is no tiff at all");
    // Listed before Open, hidden files included, so that a leftover or renamed file would show as
    // a difference afterwards.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    FXTiffPicture reader;
    EXPECT_FALSE(reader.Open(QDir(folder).filePath(QStringLiteral("page.tif"))));
    EXPECT_FALSE(reader.LastErrorMessage().isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(ReadBytes(QDir(folder).filePath(QStringLiteral("page.tif"))),
              QByteArray("this is no tiff at all"));
}

TEST(TiffPicture, TruncatedPageRaisesTheFormatErrorWithTheReason) {
    const QString path = QDir(FreshFolder(QStringLiteral("cut"))).filePath(QStringLiteral("page.tif"));
    WriteWithLibtiff(path, InkedPage(1728, 300, QImage::Format_Mono), COMPRESSION_CCITTFAX4, 204, 196);
    CutStrip(path);

    FXTiffPicture reader;
    // Opening still succeeds, since the directory is intact; the damage shows only when the strip
    // is decoded.
    ASSERT_TRUE(reader.Open(path));
    try {
        reader.ReadAsPicture(false);
        // Without this a read that raised nothing would let the test pass.
        FAIL() << "a cut page decoded";
    } catch (const UnsupportedFormatException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("strip"), Qt::CaseInsensitive))
            << error.Message().toStdString();
    }
    EXPECT_FALSE(reader.ReadRGB());
}

TEST(TiffPicture, WrittenPagesAppearWholeAtClose) {
    const QString path = QDir(FreshFolder(QStringLiteral("write"))).filePath(QStringLiteral("merged.tif"));
    FXTiffPicture writer;
    ASSERT_TRUE(writer.Create(path));
    EXPECT_FALSE(writer.AddImage()); // the first page is ready already
    for (int i = 0; i < 2; ++i) {
        if (i > 0) {
            ASSERT_TRUE(writer.AddImage());
        }
        // The picture goes in as 32-bit colour, so WriteBW has to bring it down to one bit itself.
        writer.SetPict(FaxPage(i).convertToFormat(QImage::Format_RGB32));
        writer.SetCompression(COMPRESSION_CCITTFAX4);
        writer.SetHorizontalResolution(204);
        writer.SetVerticalResolution(98);
        ASSERT_TRUE(writer.WriteBW());
        EXPECT_FALSE(QFile::exists(path));
    }
    writer.Close();

    FXTiffPicture reader;
    ASSERT_TRUE(reader.Open(path));
    ASSERT_EQ(reader.ImageCount(), 2);
    ASSERT_TRUE(reader.SetImageIndex(1, true));
    EXPECT_EQ(reader.Compression(), COMPRESSION_CCITTFAX4);
    const QImage page = reader.ReadAsPicture(false);
    EXPECT_TRUE(SameInk(page, FaxPage(1)));
    EXPECT_EQ(Dpi(page.dotsPerMeterY()), 98);
}

// Each page reaches the disk as it is written, so a long file never sits in memory whole.
TEST(TiffPicture, WrittenPagesGoToDiskOneAtATime) {
    const QString path = QDir(FreshFolder(QStringLiteral("append"))).filePath(QStringLiteral("long.tif"));
    const QString partial = path + QStringLiteral(".part");
    FXTiffPicture writer;
    ASSERT_TRUE(writer.Create(path));
    qint64 written = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            ASSERT_TRUE(writer.AddImage());
        }
        writer.SetPict(FaxPage(i));
        writer.SetCompression(COMPRESSION_CCITTFAX4);
        ASSERT_TRUE(writer.WriteBW());
        // A new QFileInfo each round, because one object may keep the size it saw first. A missing
        // file has size 0, so the first page fails too if nothing was written.
        const qint64 size = QFileInfo(partial).size();
        EXPECT_GT(size, written) << "page " << i + 1;
        written = size;
    }
    writer.Close();
    EXPECT_FALSE(QFile::exists(partial));
    EXPECT_EQ(platform::TiffFile::PageCount(path), 3);
}
