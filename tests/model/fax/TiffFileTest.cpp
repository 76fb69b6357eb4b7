#include "FaxTestSupport.h"

#include "platform/PlatformExceptions.h"
#include "platform/TiffFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using platform::TiffFile;

namespace {

QImage ColourPage() {
    QImage page(120, 80, QImage::Format_RGB32);
    page.fill(qRgb(200, 30, 30));
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 80; ++y)
            page.setPixel(x, y, qRgb(20, 40, 220));
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    return page;
}

bool SameInk(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((qGray(a.pixel(x, y)) < 128) != (qGray(b.pixel(x, y)) < 128))
                return false;
    return true;
}

} // namespace

struct CompressionCase {
    const char* name;
    TiffFile::Compression compression;
    bool bilevel;
};

void PrintTo(const CompressionCase& c, std::ostream* out) {
    *out << c.name;
}

class TiffCompressions : public ::testing::TestWithParam<CompressionCase> {};

TEST_P(TiffCompressions, WriteAndReadBackEveryPageWithItsResolution) {
    const CompressionCase c = GetParam();
    const QString path = QDir(FreshFolder(QStringLiteral("tiff"))).filePath(QStringLiteral("pages.tif"));
    const QList<QImage> pages = c.bilevel ? QList<QImage>{FaxPage(0), FaxPage(1), FaxPage(2)}
                                          : QList<QImage>{ColourPage(), ColourPage()};
    TiffFile::Write(path, pages, c.compression);

    ASSERT_EQ(TiffFile::PageCount(path), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        const QImage page = TiffFile::ReadPage(path, i);
        EXPECT_EQ(page.size(), pages[i].size()) << c.name;
        EXPECT_EQ(page.dotsPerMeterX(), pages[i].dotsPerMeterX()) << c.name;
        EXPECT_EQ(page.dotsPerMeterY(), pages[i].dotsPerMeterY()) << c.name;
        if (c.bilevel) {
            EXPECT_EQ(page.depth(), 1) << c.name;
            EXPECT_TRUE(SameInk(page, pages[i])) << c.name << " page " << i;
        } else {
            const QRgb blue = page.pixel(5, 5);
            EXPECT_NEAR(qBlue(blue), 220, 12) << c.name;
            EXPECT_NEAR(qRed(page.pixel(100, 5)), 200, 12) << c.name;
        }
    }
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

INSTANTIATE_TEST_SUITE_P(, TiffCompressions,
                         ::testing::Values(CompressionCase{"automatic", TiffFile::Compression::Automatic,
                                                           true},
                                           CompressionCase{"g3", TiffFile::Compression::CcittG3, true},
                                           CompressionCase{"g4", TiffFile::Compression::CcittG4, true},
                                           CompressionCase{"lzw-mono", TiffFile::Compression::Lzw, true},
                                           CompressionCase{"lzw", TiffFile::Compression::Lzw, false},
                                           CompressionCase{"deflate", TiffFile::Compression::Deflate, false},
                                           CompressionCase{"jpeg", TiffFile::Compression::Jpeg, false}),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });

// A G3 fax file as another program writes it (one-dimensional, fill order LSB first, low
// resolution in centimetres) still reads with its pages and resolution.
TEST(TiffFile, ReadsAFaxFileMadeByTheTiffTools) {
    const QString tiffcp = QStandardPaths::findExecutable(QStringLiteral("tiffcp"));
    if (tiffcp.isEmpty())
        GTEST_SKIP() << "tiffcp is not installed";
    const QString folder = FreshFolder(QStringLiteral("tiffcp"));
    const QString source = WriteRendered(QDir(folder).filePath(QStringLiteral("source.tif")), 2);
    const QString g3 = QDir(folder).filePath(QStringLiteral("g3.tif"));
    ASSERT_EQ(QProcess::execute(tiffcp, {QStringLiteral("-c"), QStringLiteral("g3:1d"), QStringLiteral("-f"),
                                         QStringLiteral("lsb2msb"), source, g3}),
              0);

    ASSERT_EQ(TiffFile::PageCount(g3), 2);
    const QImage page = TiffFile::ReadPage(g3, 1);
    EXPECT_TRUE(SameInk(page, FaxPage(1)));
    EXPECT_EQ(page.dotsPerMeterX(), FaxPage(1).dotsPerMeterX());
}

TEST(TiffFile, BadFilesGiveAClearErrorAndNoCrash) {
    const QString folder = FreshFolder(QStringLiteral("badtiff"));
    const QString whole = WriteRendered(QDir(folder).filePath(QStringLiteral("whole.tif")), 2);
    const QByteArray bytes = ReadBytes(whole);

    // Cut inside the pages' data, inside the first header, and a file that is no TIFF at all.
    const QString truncated =
        WriteText(QDir(folder).filePath(QStringLiteral("truncated.tif")), bytes.left(bytes.size() / 2));
    const QString header = WriteText(QDir(folder).filePath(QStringLiteral("header.tif")), bytes.left(6));
    const QString text =
        WriteText(QDir(folder).filePath(QStringLiteral("text.tif")), "not a picture at all\n");

    EXPECT_THROW(TiffFile::ReadPage(truncated, 1), UnsupportedFormatException);
    EXPECT_THROW(TiffFile::PageCount(header), UnsupportedFormatException);
    EXPECT_THROW(TiffFile::ReadPage(header, 0), UnsupportedFormatException);
    EXPECT_THROW(TiffFile::PageCount(text), UnsupportedFormatException);
    EXPECT_THROW(TiffFile::PageCount(QDir(folder).filePath(QStringLiteral("missing.tif"))), IOException);
    EXPECT_THROW(TiffFile::ReadPage(whole, 2), OutOfBoundsException);
    EXPECT_THROW(TiffFile::ReadPage(whole, -1), OutOfBoundsException);
    try {
        TiffFile::ReadPage(truncated, 1);
    } catch (const UnsupportedFormatException& error) {
        EXPECT_TRUE(error.Message().contains(truncated)) << error.Message().toStdString();
    }
}

TEST(TiffFile, AFailedWriteLeavesTheOldFile) {
    const QString folder = FreshFolder(QStringLiteral("tiffwrite"));
    const QString path = WriteRendered(QDir(folder).filePath(QStringLiteral("kept.tif")), 1);
    const QByteArray before = ReadBytes(path);

    EXPECT_THROW(TiffFile::Write(path, {FaxPage(0), QImage()}), UnsupportedFormatException);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}
