/*
 * Checks how items enter and leave the strip, and what the current item, its caption and the
 * ValueChanged count are afterwards. The helpers write input files into the home directory, and
 * the tests hand their paths to the strip. Appended files are read on a worker, so a test calls
 * ReadAll() before it looks at the result; images and InsertFile() take effect at once. Caption()
 * and Image() speak of the current item alone, so a test moves to another item with SetValue()
 * first.
 */
#include "FlowStrip.h"

#include "platform/TiffFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr double kMetresPerInch = 0.0254;

QString InHome(const QString& name) {
    return QDir::home().filePath(name);
}

// A fax page of the given size and resolution in dots per inch, as the server sends it.
void WritePage(const QString& path, const QSize& size, int across, int down) {
    QImage page(size, QImage::Format_Mono);
    page.fill(1);
    // QImage holds dots per metre as whole numbers: 204 dpi becomes 8031 and 98 dpi 3858, so a
    // resolution read back is slightly off the round figure.
    page.setDotsPerMeterX(qRound(across / kMetresPerInch));
    page.setDotsPerMeterY(qRound(down / kMetresPerInch));
    platform::TiffFile::Write(path, {page});
}

// The format is given apart from the name, so that the extension can disagree with the content. A
// failed ASSERT_TRUE leaves only this helper, while the calling test goes on with its failure
// recorded.
void WritePicture(const QString& path, const char* format) {
    ASSERT_TRUE(FlowStrip::Plain(QSize(30, 20), Qt::red).save(path, format)) << path.toStdString();
}

TEST(PictureFlowItemsTest, FilesPassByTheirExtensionAndAreCaptionedByTheirName) {
    // Picture files whose content names their format, whatever the extension says.
    WritePicture(InHome(QStringLiteral("scan.final.JPG")), "JPG");
    WritePicture(InHome(QStringLiteral("scan.tiff")), "PNG");
    WritePicture(InHome(QStringLiteral("page.TIF")), "PNG");
    WritePicture(InHome(QStringLiteral("GIF")), "PNG");
    WritePicture(InHome(QStringLiteral("photo.png2")), "PNG");
    WritePage(InHome(QStringLiteral("job.NVT")), QSize(1728, 1100), 204, 98);
    QFile broken(InHome(QStringLiteral("broken.nvt")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a TIFF file at all");
    broken.close();

    // Both the name and the content must pass: scan.tiff and photo.png2 hold good PNG data and are
    // refused, while broken.nvt has an accepted extension and fails on its bytes. Only the last
    // extension is cut from a caption, so scan.final.JPG gives scan.final, and a bare GIF leaves
    // nothing.
    const struct {
        const char* name;
        bool added;
        const char* caption;
        QSize size;
    } cases[] = {
        {"scan.final.JPG", true, "scan.final", QSize(30, 20)},
        {"scan.tiff", false, "", {}},
        {"photo.png2", false, "", {}},
        // The platform's reader, not resized.
        {"page.TIF", true, "page", QSize(30, 20)},
        // Print jobs are TIFF, kept at their pixels without a caption of their own.
        {"job.NVT", true, "job", QSize(1728, 1100)},
        {"broken.nvt", false, "", {}},
        {"GIF", true, "", QSize(30, 20)},
        {"missing.png", false, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowStrip flow;
        flow.strip.AppendFile(InHome(QString::fromUtf8(c.name)));
        ASSERT_TRUE(flow.ReadAll());
        ASSERT_EQ(flow.strip.Count(), c.added ? 1 : 0);
        EXPECT_EQ(flow.changes.count(), c.added ? 1 : 0);
        if (!c.added)
            continue;
        EXPECT_EQ(flow.strip.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(flow.strip.Image().size(), c.size);
    }
}

TEST(PictureFlowItemsTest, CaptionedFaxPagesAreSizedAtSeventyTwoPixelsPerInch) {
    WritePage(InHome(QStringLiteral("fine.tif")), QSize(1728, 2200), 204, 196);
    WritePage(InHome(QStringLiteral("normal.nvt")), QSize(1728, 1100), 204, 98);
    WritePicture(InHome(QStringLiteral("broken.tif")), "PNG");
    FlowStrip flow;
    flow.strip.AppendFile(InHome(QStringLiteral("fine.tif")), QStringLiteral("Fine"));
    flow.strip.AppendFile(InHome(QStringLiteral("normal.nvt")), QStringLiteral("Normal"));
    // PNG data under a .tif name is refused once a caption is given, although such a file is
    // accepted without one.
    flow.strip.AppendFile(InHome(QStringLiteral("broken.tif")), QStringLiteral("Broken"));
    ASSERT_TRUE(flow.ReadAll());
    ASSERT_EQ(flow.strip.Count(), 2);
    for (const int index : {0, 1}) {
        flow.strip.SetValue(index);
        EXPECT_EQ(flow.strip.Image().size(), QSize(609, 808)) << index;
    }
    EXPECT_EQ(flow.strip.Caption(), QStringLiteral("Normal"));
}

TEST(PictureFlowItemsTest, APageOfFewDotsOrOfADamagedResolutionIsNeverEnlargedBeyondTheCell) {
    // The strip's middle cell: 188 pixels square on a canvas 235 high.
    const QString fixture =
        QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/fuzz-cases/tiff-resolution-one-dot-a-metre.tif");
    WritePage(InHome(QStringLiteral("coarse.tif")), QSize(100, 50), 20, 20);
    WritePage(InHome(QStringLiteral("mixed.tif")), QSize(204, 98), 204, 2);
    // In coarse.tif, 100 / 20 * 72 = 360 by 180 is shrunk to fit the 188 square, which gives 188 x
    // 94. In mixed.tif, 2 dpi down would stretch 98 rows to 3528; with 204 for both axes they
    // become 98 / 204 * 72 = 34.6, so 34.
    const struct {
        QString path;
        QSize size;
    } cases[] = {
        // 1 dot a metre each way: no usable resolution, the page keeps its pixels.
        {fixture, QSize(10, 10)},
        // 20 dpi would make it 360 x 180.
        {InHome(QStringLiteral("coarse.tif")), QSize(188, 94)},
        // The damaged axis takes the other's resolution.
        {InHome(QStringLiteral("mixed.tif")), QSize(72, 34)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FlowStrip flow;
        QList<bool> done;
        flow.strip.AppendFile(c.path, QStringLiteral("Page"), [&](bool added) { done << added; });
        EXPECT_EQ(flow.strip.Count(), 0) << "the page is read on a worker";
        EXPECT_TRUE(flow.strip.Reading());
        ASSERT_TRUE(flow.ReadAll());
        EXPECT_EQ(done, QList<bool>{true});
        ASSERT_EQ(flow.strip.Count(), 1);
        EXPECT_EQ(flow.strip.Image().size(), c.size);
    }
}

TEST(PictureFlowItemsTest, FilesJoinInTheirOrderAndEmptyingDropsThoseStillToBeRead) {
    WritePage(InHome(QStringLiteral("one.tif")), QSize(72, 72), 72, 72);
    WritePicture(InHome(QStringLiteral("two.png")), "PNG");
    WritePage(InHome(QStringLiteral("three.tif")), QSize(144, 144), 72, 72);
    FlowStrip flow;
    QStringList done;
    for (const char* name : {"one.tif", "missing.tif", "two.png", "three.tif"}) {
        const QString caption = QString::fromUtf8(name);
        // The caption is captured by value because the callback can run after this pass of the
        // loop has ended and its variable is gone.
        flow.strip.AppendFile(InHome(caption), caption,
                              [&done, caption](bool added) { done << caption + (added ? "+" : "-"); });
    }
    ASSERT_TRUE(flow.ReadAll());
    // A missing file still calls back, with false and in its turn, but takes no place in the list.
    EXPECT_EQ(done, QStringList({"one.tif+", "missing.tif-", "two.png+", "three.tif+"}));
    QStringList captions;
    for (int index = 0; index < flow.strip.Count(); ++index) {
        flow.strip.SetValue(index);
        captions << flow.strip.Caption();
    }
    EXPECT_EQ(captions, QStringList({"one.tif", "two.png", "three.tif"}));

    done.clear();
    flow.strip.AppendFile(InHome(QStringLiteral("one.tif")), QStringLiteral("again"),
                          [&done](bool) { done << QStringLiteral("again"); });
    // Emptying drops the waiting read without running its callback, so Reading() is false at once
    // and "again" must not appear in done. The strip stays usable: the next file is read and joins
    // as usual.
    flow.strip.RemoveAll();
    EXPECT_FALSE(flow.strip.Reading());
    flow.strip.AppendFile(InHome(QStringLiteral("three.tif")), QStringLiteral("after"),
                          [&done](bool) { done << QStringLiteral("after"); });
    ASSERT_TRUE(flow.ReadAll());
    EXPECT_EQ(done, QStringList{"after"});
    ASSERT_EQ(flow.strip.Count(), 1);
    EXPECT_EQ(flow.strip.Caption(), QStringLiteral("after"));
}

TEST(PictureFlowItemsTest, InsertTakesPlainPicturesIntoTheList) {
    WritePage(InHome(QStringLiteral("a.tif")), QSize(100, 100), 204, 196);
    WritePage(InHome(QStringLiteral("b.nvt")), QSize(100, 100), 204, 196);
    WritePicture(InHome(QStringLiteral("c.png")), "PNG");
    FlowStrip flow;
    flow.strip.Append(FlowStrip::Plain(QSize(8, 8), Qt::gray), QStringLiteral("first"));
    flow.strip.Append(FlowStrip::Plain(QSize(8, 8), Qt::gray), QStringLiteral("second"));
    // InsertFile() takes neither .tif nor .nvt, even when the page inside is well formed, so the
    // list keeps its two items.
    flow.strip.InsertFile(0, InHome(QStringLiteral("a.tif")));
    flow.strip.InsertFile(0, InHome(QStringLiteral("b.nvt")));
    EXPECT_EQ(flow.strip.Count(), 2);

    // An index outside the list is brought to its nearest end: -3 inserts at 0, and 99 at 2, after
    // both items. The inserted picture becomes the current one wherever it lands.
    const struct {
        int index;
        int position;
    } cases[] = {{-3, 0}, {99, 2}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        FlowStrip list;
        list.strip.Append(FlowStrip::Plain(QSize(8, 8), Qt::gray), QStringLiteral("first"));
        list.strip.Append(FlowStrip::Plain(QSize(8, 8), Qt::gray), QStringLiteral("second"));
        list.strip.InsertFile(c.index, InHome(QStringLiteral("c.png")));
        ASSERT_EQ(list.strip.Count(), 3);
        EXPECT_EQ(list.strip.Value(), c.position);
        EXPECT_EQ(list.strip.Caption(), QStringLiteral("c"));
    }
}

TEST(PictureFlowItemsTest, RemovingKeepsACurrentItemWithinTheList) {
    const struct {
        int current;
        int removed;
        int value;
        const char* caption;
        int changes;
    } cases[] = {
        {2, 2, 1, "b", 1}, // the last: the one before it
        {1, 1, 1, "c", 1}, // from the middle: the next one
        {1, 3, 1, "b", 0}, // outside the list
        {1, -1, 1, "b", 0},
    };
    // Removing item 1 of three leaves Value() at 1, but another item has moved up to that index,
    // so ValueChanged must fire although the number is the same. An index outside the list removes
    // nothing and signals nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " remove " << c.removed);
        FlowStrip flow;
        for (const char* caption : {"a", "b", "c"})
            flow.strip.Append(FlowStrip::Plain(QSize(8, 8), Qt::gray), QString::fromUtf8(caption));
        flow.strip.SetValue(c.current);
        flow.changes.clear();
        flow.strip.Remove(c.removed);
        EXPECT_EQ(flow.strip.Value(), c.value);
        EXPECT_EQ(flow.strip.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(flow.changes.count(), c.changes);
    }

    FlowStrip flow;
    flow.strip.Append(FlowStrip::Plain(QSize(8, 8), Qt::gray), QStringLiteral("a"));
    flow.changes.clear();
    flow.strip.RemoveAll();
    EXPECT_EQ(flow.strip.Value(), -1);
    EXPECT_EQ(flow.strip.Caption(), QString());
    EXPECT_TRUE(flow.strip.Image().isNull());
    EXPECT_EQ(flow.changes.count(), 1);
    // With no current item there is nothing to name, so this caption is not kept.
    flow.strip.SetCaption(QStringLiteral("none"));
    EXPECT_EQ(flow.strip.Caption(), QString());
}

TEST(PictureFlowItemsTest, RemovedItemsLeaveNoPicturesKept) {
    FlowStrip flow;
    flow.strip.SetReflection(160);
    flow.strip.Append(FlowStrip::Plain(QSize(800, 600), Qt::gray), QStringLiteral("a"));
    flow.strip.Append(FlowStrip::Plain(QSize(600, 800), Qt::gray), QStringLiteral("b"));
    // The paint comes before the first measurement so that whatever drawing keeps is counted. No
    // paint follows a removal, so the smaller figures come from the removal itself.
    flow.Canvas();
    const qsizetype both = flow.strip.CachedBytes();
    ASSERT_GT(both, 0);
    flow.strip.Remove(1);
    EXPECT_LT(flow.strip.CachedBytes(), both);
    flow.strip.RemoveAll();
    EXPECT_EQ(flow.strip.CachedBytes(), 0);
}

TEST(PictureFlowItemsTest, EachChangeOfTheCurrentItemTellsTheOwnerOnce) {
    FlowStrip flow;
    flow.strip.Append(FlowStrip::Plain(QSize(8, 8), Qt::gray), QStringLiteral("a"));
    EXPECT_EQ(flow.strip.Value(), 0);
    EXPECT_EQ(flow.changes.count(), 1);
    flow.strip.Append(FlowStrip::Plain(QSize(8, 8), Qt::gray), QStringLiteral("b"));
    EXPECT_EQ(flow.strip.Value(), 1);
    EXPECT_EQ(flow.changes.count(), 2);
    flow.strip.Append(QImage(), QStringLiteral("nothing"));
    EXPECT_EQ(flow.strip.Count(), 2);
    // None of these moves the strip: 1 is already current, and -1 and 2 lie outside the two items.
    for (const int value : {1, -1, 2})
        flow.strip.SetValue(value);
    flow.strip.SetCaption(QStringLiteral("renamed"));
    EXPECT_EQ(flow.changes.count(), 2);
    EXPECT_EQ(flow.strip.Caption(), QStringLiteral("renamed"));
    flow.strip.SetValue(0);
    EXPECT_EQ(flow.changes.count(), 3);
    // An insert at the bar's own position moves nothing that the owner has not seen.
    flow.strip.Insert(0, FlowStrip::Plain(QSize(8, 8), Qt::gray), QStringLiteral("new"));
    EXPECT_EQ(flow.changes.count(), 3);
    EXPECT_EQ(flow.strip.Caption(), QStringLiteral("new"));
}

TEST(PictureFlowItemsTest, AppearanceSettersKeepTheirValuesInRange) {
    FlowStrip flow;
    const struct {
        int set;
        int stored;
    } reflections[] = {{-5, 0}, {300, 255}, {160, 160}};
    for (const auto& r : reflections) {
        flow.strip.SetReflection(r.set);
        EXPECT_EQ(flow.strip.Reflection(), r.stored) << r.set;
    }
    flow.strip.SetCaptionFont(QStringLiteral("System"));
    // A name that differs only in case counts as the same font, so the first spelling stays.
    flow.strip.SetCaptionFont(QStringLiteral("system"));
    EXPECT_EQ(flow.strip.CaptionFont(), QStringLiteral("System"));
}

} // namespace
