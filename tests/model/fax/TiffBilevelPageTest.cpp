/*
 * Writes one fax page through a file handle the caller owns, once for every codec of the installed
 * libtiff and both ink conventions, and reads it back by path. WritesBilevel decides which half of
 * the test applies: a compression it accepts must return the same page, one it rejects must throw.
 * The second test drops such a writer unused and checks that the caller's file is still there.
 */
#include "FaxTestSupport.h"

#include "platform/PlatformExceptions.h"
#include "platform/TiffFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <tiffio.h>

using platform::TiffFile;

// Every compression the writer takes for a black-and-white page is one that this libtiff writes
// and reads back unchanged, in both photometric interpretations; the others are refused.
TEST(TiffBilevelPage, EachCompressionTakenReadsBackTheSamePage) {
    const QString folder = FreshFolder(QStringLiteral("bilevel"));
    const QImage page = FaxPage(2);
    // Counts codec and photometric pairs, so the 2 * 4 below stands for four compressions in both
    // interpretations. Without it, a writer that refused everything would pass.
    int taken = 0;
    // The array is allocated by libtiff, ends with an entry whose name is null, and has to be
    // given back with _TIFFfree.
    TIFFCodec* codecs = TIFFGetConfiguredCODECs();
    for (const TIFFCodec* codec = codecs; codec->name; ++codec) {
        for (const int photometric : {PHOTOMETRIC_MINISWHITE, PHOTOMETRIC_MINISBLACK}) {
            SCOPED_TRACE(testing::Message() << codec->name << " photometric " << photometric);
            const QString path =
                QDir(folder).filePath(QStringLiteral("%1-%2.tif").arg(codec->scheme).arg(photometric));
            QFile file(path);
            // NewOnly fails if the file exists, hence the scheme and the photometric value in the
            // name.
            ASSERT_TRUE(file.open(QIODevice::NewOnly | QIODevice::ReadWrite));
            {
                // The inner block ends the writer before the reader opens the same path.
                TiffFile::Writer writer(file.handle(), path);
                if (!TiffFile::WritesBilevel(codec->scheme)) {
                    EXPECT_THROW(writer.AppendBilevelPage(page, codec->scheme, photometric),
                                 UnsupportedFormatException);
                    continue;
                }
                writer.AppendBilevelPage(page, codec->scheme, photometric);
                writer.Finish();
            }
            ++taken;
            TiffFile::Reader reader(path);
            EXPECT_EQ(reader.Compression(), codec->scheme);
            EXPECT_EQ(reader.Photometric(), photometric);
            EXPECT_TRUE(reader.Bilevel());
            EXPECT_FLOAT_EQ(reader.HorizontalResolution(), 204);
            EXPECT_FLOAT_EQ(reader.VerticalResolution(), 196);
            const QImage read = reader.ReadPage();
            ASSERT_EQ(read.size(), page.size());
            // Compares dark with light and not stored bits, which are inverted between the two
            // interpretations.
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    ASSERT_EQ(qGray(read.pixel(x, y)) < 128, qGray(page.pixel(x, y)) < 128) << x << "," << y;
        }
    }
    _TIFFfree(codecs);
    // The fax compressions at least.
    EXPECT_GE(taken, 2 * 4);
    EXPECT_FALSE(TiffFile::WritesBilevel(COMPRESSION_JPEG));
}

// A file the caller made stays where it is, under its name, also when no page reached it.
TEST(TiffBilevelPage, AWriterIntoTheCallersFileNeverRenamesOrRemovesIt) {
    const QString path = QDir(FreshFolder(QStringLiteral("kept"))).filePath(QStringLiteral("made.tif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::NewOnly | QIODevice::ReadWrite));
    { TiffFile::Writer abandoned(file.handle(), path); }
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
    EXPECT_TRUE(file.isOpen());
}
