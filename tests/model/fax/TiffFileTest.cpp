/*
 * Writes pages to TIFF files and reads them back, as a whole list, page by page or from separately
 * encoded strips, and compares ink, size and resolution. Other tests give the reader damaged,
 * oversized or otherwise unusable files and expect a typed exception instead of a picture. Where a
 * file already exists, the tests compare its bytes before and after, since a writer may touch it
 * only in Finish. Page indexes start at 0 throughout.
 */
#include "FaxTestSupport.h"

#include "platform/PlatformExceptions.h"
#include "platform/TiffFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::TiffFile;

namespace {

// The left 40 columns are blue and the rest red, so a swap of colour channels shows at once. 11811
// dots per metre is 300 dpi, as 11811 x 0.0254 is about 300.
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

// Compares dark against light at grey 128, so two images match even if their depth or their colour
// tables differ. Images of different sizes never match, which also keeps the pixel reads in range.
bool SameInk(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((qGray(a.pixel(x, y)) < 128) != (qGray(b.pixel(x, y)) < 128))
                return false;
    return true;
}

struct Tag {
    quint16 tag;
    // Cut to 16 bits when the entry in the file is a SHORT.
    quint32 value;
};

// A little-endian file with values of its first page's SHORT or LONG entries replaced.
QByteArray WithTags(QByteArray tiff, const QList<Tag>& tags) {
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory. That begins with a
    // two-byte entry count, followed by entries of 12 bytes: the tag at 0, the type at 2, the
    // count at 4 and the value at 8. Entry 2 thus starts at directory + 2 + 24. The offsets are
    // used unchecked, so the input has to be a well-formed file.
    const quint32 directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    const quint16 entries = qFromLittleEndian<quint16>(tiff.constData() + directory);
    for (quint16 i = 0; i < entries; ++i) {
        char* entry = tiff.data() + directory + 2 + 12 * i;
        for (const Tag& t : tags) {
            // Tags the directory does not have are passed over; nothing is added, so the file
            // keeps its length.
            if (qFromLittleEndian<quint16>(entry) != t.tag)
                continue;
            // Type 3 is SHORT, whose value takes the first two bytes of the four-byte field.
            // Writing four bytes would spill into the other two.
            if (qFromLittleEndian<quint16>(entry + 2) == 3)
                qToLittleEndian<quint16>(quint16(t.value), entry + 8);
            else
                qToLittleEndian<quint32>(t.value, entry + 8);
        }
    }
    return tiff;
}

} // namespace

struct CompressionCase {
    const char* name;
    TiffFile::Compression compression;
    // Chooses fax pages or colour pages as input, and with them an exact comparison of ink or a
    // tolerant one of colours.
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
            // Column 5 lies in the blue strip and column 100 in the red part. The tolerance of 12
            // leaves room for JPEG's losses and is far from a mix-up: blue is 220 on one side and
            // 30 on the other.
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
                             // Test names may not contain a hyphen, so "lzw-mono" becomes
                             // "lzwmono", which stays distinct from "lzw".
                             QString name = QString::fromLatin1(info.param.name);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });

// Fax files as another program writes them still read with their pages and resolution: G3
// one-dimensional with fill order LSB first, G4, and bilevel pages in tiles and in one line per
// strip.
TEST(TiffFile, ReadsFaxFilesMadeByTheTiffTools) {
    const QString tiffcp = QStandardPaths::findExecutable(QStringLiteral("tiffcp"));
    if (tiffcp.isEmpty())
        GTEST_SKIP() << "tiffcp is not installed";
    const QString folder = FreshFolder(QStringLiteral("tiffcp"));
    const QString source = WriteRendered(QDir(folder).filePath(QStringLiteral("source.tif")), 2);
    // Options of tiffcp: -c sets the compression, -f the fill order, -t asks for tiles and -r
    // gives the rows per strip.
    const QStringList variants[] = {
        {QStringLiteral("-c"), QStringLiteral("g3:1d"), QStringLiteral("-f"), QStringLiteral("lsb2msb")},
        {QStringLiteral("-c"), QStringLiteral("g4")},
        {QStringLiteral("-c"), QStringLiteral("none"), QStringLiteral("-t")},
        {QStringLiteral("-c"), QStringLiteral("lzw"), QStringLiteral("-r"), QStringLiteral("1")},
    };
    int n = 0;
    for (const QStringList& options : variants) {
        const QString copy = QDir(folder).filePath(QStringLiteral("copy%1.tif").arg(++n));
        // The result is the tool's exit code, or a negative number if it crashed or did not start,
        // so 0 means that the copy was made.
        ASSERT_EQ(QProcess::execute(tiffcp, options + QStringList{source, copy}), 0);
        ASSERT_EQ(TiffFile::PageCount(copy), 2);
        // Reads the second page, so the reader has to follow the directories beyond the first.
        const QImage page = TiffFile::ReadPage(copy, 1);
        EXPECT_TRUE(SameInk(page, FaxPage(1))) << options.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(page.dotsPerMeterX(), FaxPage(1).dotsPerMeterX());
    }
}

TEST(TiffFile, BadFilesGiveAClearErrorAndNoCrash) {
    const QString folder = FreshFolder(QStringLiteral("badtiff"));
    const QString whole = WriteRendered(QDir(folder).filePath(QStringLiteral("whole.tif")), 2);
    const QByteArray bytes = ReadBytes(whole);

    // Cut inside the pages' data, inside the first header, and a file that is no TIFF at all.
    const QString truncated =
        WriteText(QDir(folder).filePath(QStringLiteral("truncated.tif")), bytes.left(bytes.size() / 2));
    // A TIFF header has 8 bytes. Six of them leave a valid start but cut through the offset of the
    // first directory.
    const QString header = WriteText(QDir(folder).filePath(QStringLiteral("header.tif")), bytes.left(6));
    const QString text =
        WriteText(QDir(folder).filePath(QStringLiteral("text.tif")), "not a picture at all\n");

    EXPECT_THROW(TiffFile::ReadPage(truncated, 1), UnsupportedFormatException);
    EXPECT_THROW(TiffFile::PageCount(header), UnsupportedFormatException);
    EXPECT_THROW(TiffFile::ReadPage(header, 0), UnsupportedFormatException);
    EXPECT_THROW(TiffFile::PageCount(text), UnsupportedFormatException);
    // A file that cannot be opened raises IOException, while one that opens but makes no sense
    // raises UnsupportedFormatException.
    EXPECT_THROW(TiffFile::PageCount(QDir(folder).filePath(QStringLiteral("missing.tif"))), IOException);
    // A named pipe (an index line may name anything) would block the open for ever.
    const QString pipe = QDir(folder).filePath(QStringLiteral("pipe.tif"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_THROW(TiffFile::PageCount(pipe), IOException);
    EXPECT_THROW(TiffFile::ReadPage(pipe, 0), IOException);
    // The file has two pages, so 0 and 1 are valid and 2 is the first index beyond the end.
    EXPECT_THROW(TiffFile::ReadPage(whole, 2), OutOfBoundsException);
    EXPECT_THROW(TiffFile::ReadPage(whole, -1), OutOfBoundsException);
    // The call above already requires the exception; this one catches it to see that the message
    // names the file.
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

    // The null image comes second, after a good page has been taken, so the write fails when it is
    // already under way.
    EXPECT_THROW(TiffFile::Write(path, {FaxPage(0), QImage()}), UnsupportedFormatException);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

// Pages appended one at a time reach the file only when it is finished; a writer abandoned
// half-way (an error or a cancel in its caller) leaves the old file and no partial one.
TEST(TiffFile, AppendedPagesReplaceTheFileOnlyWhenFinished) {
    const QString folder = FreshFolder(QStringLiteral("tiffappend"));
    const QString path = WriteRendered(QDir(folder).filePath(QStringLiteral("job.tif")), 1);
    const QByteArray before = ReadBytes(path);
    {
        // Leaves its block without Finish, as it would when an exception passes through its
        // caller.
        TiffFile::Writer abandoned(path);
        abandoned.AppendPage(FaxPage(0));
        EXPECT_EQ(ReadBytes(path), before);
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));

    TiffFile::Writer writer(path, TiffFile::Compression::CcittG4);
    for (int mark = 0; mark < 3; ++mark)
        writer.AppendPage(FaxPage(mark));
    EXPECT_EQ(writer.PageCount(), 3);
    // Three pages have been taken and the file still has its old bytes: PageCount() tells what the
    // writer holds, not what is on disk.
    EXPECT_EQ(ReadBytes(path), before);
    writer.Finish();
    ASSERT_EQ(TiffFile::PageCount(path), 3);
    for (int mark = 0; mark < 3; ++mark)
        EXPECT_TRUE(SameInk(TiffFile::ReadPage(path, mark), FaxPage(mark))) << "page " << mark + 1;
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));

    // Finishing without a page throws and must not put an empty file in place, so the three pages
    // written before are still counted.
    TiffFile::Writer empty(path);
    EXPECT_THROW(empty.Finish(), UnsupportedFormatException);
    EXPECT_EQ(TiffFile::PageCount(path), 3);
}

// Pages compressed apart, as several threads do at once, make the very file that appending
// them as pictures makes, in either CCITT compression; a page meant for another is refused.
TEST(TiffFile, EncodedPagesMakeTheFileThatAppendedPagesMake) {
    const QDir folder(FreshFolder(QStringLiteral("tiffencoded")));
    for (const auto compression : {TiffFile::Compression::CcittG3, TiffFile::Compression::CcittG4}) {
        // Both names are used again for the second compression, whose files replace those of the
        // first.
        const QString appended = folder.filePath(QStringLiteral("appended.tif"));
        const QString encoded = folder.filePath(QStringLiteral("encoded.tif"));
        TiffFile::Writer byPicture(appended, compression);
        TiffFile::Writer byStrip(encoded, compression);
        for (int mark = 0; mark < 3; ++mark) {
            byPicture.AppendPage(FaxPage(mark));
            // Encode needs no writer, only the compression, and that has to be the one the
            // receiving writer was made with.
            byStrip.AppendEncoded(TiffFile::Encode(FaxPage(mark), compression));
        }
        byPicture.Finish();
        byStrip.Finish();
        // Equal bytes are a stricter test than equal pictures: the tags and the layout of the file
        // have to agree too.
        EXPECT_EQ(ReadBytes(encoded), ReadBytes(appended)) << int(compression);
        for (int mark = 0; mark < 3; ++mark)
            EXPECT_TRUE(SameInk(TiffFile::ReadPage(encoded, mark), FaxPage(mark))) << "page " << mark + 1;
    }
    // A G3 strip in a file whose pages are marked G4 could not be decoded, so the writer has to
    // turn it away when it is handed over.
    TiffFile::Writer other(folder.filePath(QStringLiteral("other.tif")), TiffFile::Compression::CcittG4);
    EXPECT_THROW(other.AppendEncoded(TiffFile::Encode(FaxPage(0), TiffFile::Compression::CcittG3)),
                 UnsupportedFormatException);
    // Encoding apart is for the two CCITT compressions; LZW is refused although the writer takes
    // it for whole pages.
    EXPECT_THROW(TiffFile::Encode(FaxPage(0), TiffFile::Compression::Lzw), UnsupportedFormatException);
}

// A header of a few bytes must not make the reader decode gigabytes: pages beyond fax sizes,
// and colour pages beyond the memory a page may take, are refused before any decoding.
TEST(TiffFile, PagesBeyondFaxSizesAreRefusedBeforeDecoding) {
    const QByteArray bomb = Reproducer("tiff-16384-square-bomb.tif");
    // Checked first, because WithTags reads offsets from these bytes and needs a real file.
    ASSERT_FALSE(bomb.isEmpty());
    // Width is tag 256 and height 257, and 10001 is one more than the 10000 x 10000 page that
    // another test reads. The last case keeps both sides at 6000 but declares three samples of 8
    // bits, 108 million bytes in all, against about 12.5 million for the largest bilevel page. So
    // the sides alone cannot decide.
    const struct {
        // Also serves as the name of the file that is written.
        const char* name;
        QList<Tag> tags;
        const char* size;
    } cases[] = {
        {"as found", {}, "(16384 x 16384)"},
        {"a pixel too wide", {{256, 10001}, {257, 2200}}, "(10001 x 2200)"},
        {"a pixel too long", {{256, 1728}, {257, 10001}}, "(1728 x 10001)"},
        {"colour beyond a page's memory",
         {{256, 6000}, {257, 6000}, {258, 8}, {259, 1}, {262, 2}, {277, 3}},
         "(6000 x 6000)"},
    };
    const QString folder = FreshFolder(QStringLiteral("bomb"));
    for (const auto& c : cases) {
        const QString path = WriteText(QDir(folder).filePath(QLatin1String(c.name)), WithTags(bomb, c.tags));
        // Counting pages still works on such a file; the refusal belongs to reading the page.
        EXPECT_EQ(TiffFile::PageCount(path), 1) << c.name;
        try {
            TiffFile::ReadPage(path, 0);
            // Reached only if no exception came, which would otherwise go unnoticed in a try
            // block.
            ADD_FAILURE() << c.name << " was read";
        } catch (const UnsupportedFormatException& error) {
            EXPECT_TRUE(error.Message().contains(QLatin1String(c.size))) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(path)) << error.Message().toStdString();
        }
    }
}

// The largest page allowed reads back whole, in either ink convention (here black is 0, in
// the fax pages white is).
TEST(TiffFile, TheLargestBilevelPagesReadInEitherInkConvention) {
    const QString folder = FreshFolder(QStringLiteral("large"));
    QImage large(10000, 10000, QImage::Format_Mono);
    // Index 0 fills the page, and the colour table set next makes that black, so the picture is
    // black with one white patch.
    large.fill(0);
    large.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)}); // black is 0: written min-is-black
    // The patch covers columns 9990 to 9999 and rows 9000 to 9009, at the right edge and far down,
    // so a page cut short in either direction would lose it.
    for (int y = 9000; y < 9010; ++y)
        for (int x = 9990; x < 10000; ++x)
            large.setPixel(x, y, 1);
    const QString path = QDir(folder).filePath(QStringLiteral("large.tif"));
    // The second page uses the opposite convention, so the reader has to settle the question for
    // each page and not once for the file.
    TiffFile::Write(path, {large, FaxPage(1)});

    const QImage read = TiffFile::ReadPage(path, 0);
    ASSERT_EQ(read.size(), large.size());
    EXPECT_EQ(read.depth(), 1);
    // Row 9005 is inside the patch and 9010 is the first row below it, so a shift of a few rows
    // would show.
    EXPECT_EQ(qGray(read.pixel(9995, 9005)), 255);
    EXPECT_EQ(qGray(read.pixel(9995, 9010)), 0);
    EXPECT_EQ(qGray(read.pixel(0, 0)), 0);
    EXPECT_TRUE(SameInk(TiffFile::ReadPage(path, 1), FaxPage(1)));
}

// The tags' numbers are checked before they are converted: a resolution that no picture has
// is an error that names it, not an overflow.
TEST(TiffFile, AResolutionBeyondAnyScannersIsRefused) {
    const QString path = WriteText(QDir(FreshFolder(QStringLiteral("resolution")))
                                       .filePath(QStringLiteral("tiff-resolution-overflow.tif")),
                                   Reproducer("tiff-resolution-overflow.tif"));
    // The bad resolution does not get in the way of counting; it is met when the page is read.
    EXPECT_EQ(TiffFile::PageCount(path), 1);
    try {
        TiffFile::ReadPage(path, 0);
        ADD_FAILURE() << "the page was read";
    } catch (const UnsupportedFormatException& error) {
        // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number can hold.
        // Seeing it in full shows that the message was made from the value before any narrowing.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("resolution (4294967296 dpi)")))
            << error.Message().toStdString();
    }
}
