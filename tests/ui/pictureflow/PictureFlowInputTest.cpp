/*
 * Drives the strip as a user would, with clicks, keys, the scroll bar, drops and a resize, and
 * checks which item becomes current and how many ValueChanged signals follow. Several tests start
 * from FillThree(), which leaves item 1 in the middle and the signal count at zero. Input events
 * go to the canvas or the bar rather than to the strip itself, so positions are in canvas pixels.
 */
#include "FlowStrip.h"

#include "support/EventWait.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QColor kColours[] = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 0, 0)};

// Three wide pictures with the second current, painted once.
void FillThree(FlowStrip& flow) {
    for (const QColor& colour : kColours)
        flow.strip.Append(FlowStrip::Plain(QSize(800, 600), colour), QString());
    // Each append makes its picture current and signals it, so the strip stands at 2 here; the
    // step back to 1 signals again, and clear() drops all four. The paint lets the clicks meet a
    // strip that has drawn its pictures.
    flow.strip.SetValue(1);
    flow.Canvas();
    flow.changes.clear();
}

// The far edge counts as a hit: 68 + 188 = 256 and 58 + 141 = 199 still answer for the middle
// picture, while column 257 falls to slot 5. In the same way 64 + 126 = 190 is the last row that
// hits slot 3.
TEST(PictureFlowInputTest, ReleaseOnAPictureMakesItsItemCurrent) {
    // The middle picture is drawn at (68, 58), 188 x 141; slot 3 at (-2, 64) and slot 5 at
    // (157, 64), each 169 x 126.
    const struct {
        QPoint at;
        int value;
        int changes;
    } cases[] = {
        {QPoint(256, 199), 1, 0}, // the middle picture's far corner, bounds included
        {QPoint(256, 100), 1, 0}, // the middle's far column, over slot 5
        {QPoint(100, 100), 1, 0}, // the middle, over slot 3: the picture on top answers
        {QPoint(257, 150), 2, 1}, // beside the middle, on slot 5
        {QPoint(20, 190), 0, 1},  // slot 3's bottom row
        {QPoint(20, 100), 0, 1},  // slot 3
        {QPoint(68, 200), 1, 0},  // the middle reflection
        {QPoint(5, 230), 1, 0},   // beside every picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        FlowStrip flow;
        // With the reflection on, the point (68, 200) lies in the mirrored band and still must
        // change nothing.
        flow.strip.SetReflection(160);
        FillThree(flow);
        QTest::mouseClick(flow.strip.Canvas(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(flow.strip.Value(), c.value);
        EXPECT_EQ(flow.changes.count(), c.changes);
    }
}

TEST(PictureFlowInputTest, ReleaseOnASlotWithoutItemHitsNothing) {
    FlowStrip flow;
    FillThree(flow);
    // With item 0 in the middle, slot 3 would need item -1. The point (20, 100) lies left of the
    // middle picture, which begins at column 68, so no other picture can answer for it.
    flow.strip.SetValue(0);
    flow.Canvas();
    flow.changes.clear();
    // Slot 3 was drawn while it showed item 0; now it shows none.
    QTest::mouseClick(flow.strip.Canvas(), Qt::LeftButton, {}, QPoint(20, 100));
    EXPECT_EQ(flow.strip.Value(), 0);
    EXPECT_EQ(flow.changes.count(), 0);
}

TEST(PictureFlowInputTest, DoubleClickReportsThePointerAndKeepsTheItem) {
    FlowStrip flow;
    FillThree(flow);
    QSignalSpy doubleClicks(&flow.strip, &FXPictureFlow::DoubleClick);
    QTest::mouseDClick(flow.strip.Canvas(), Qt::LeftButton, {}, QPoint(5, 230));
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(doubleClicks.at(0), (QList<QVariant>{5, 230}));
    EXPECT_EQ(flow.strip.Value(), 1);
    EXPECT_EQ(flow.changes.count(), 0);
}

TEST(PictureFlowInputTest, ArrowKeysStepOneItemWithoutWrapping) {
    const struct {
        int from;
        Qt::Key key;
        int value;
        int changes;
    } cases[] = {
        {0, Qt::Key_Right, 1, 1}, {2, Qt::Key_Right, 2, 0}, {0, Qt::Key_Left, 0, 0},
        {2, Qt::Key_Left, 1, 1},  {1, Qt::Key_A, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        FlowStrip flow;
        FillThree(flow);
        flow.strip.SetValue(c.from);
        flow.changes.clear();
        // The bar holds the focus; the strip takes none.
        QTest::keyClick(flow.strip.ScrollBar(), c.key);
        EXPECT_EQ(flow.strip.Value(), c.value);
        EXPECT_EQ(flow.strip.ScrollBar()->value(), c.value);
        EXPECT_EQ(flow.changes.count(), c.changes);
    }

    FlowStrip empty;
    // With no items the value is -1, and Left must not take it lower.
    QTest::keyClick(empty.strip.ScrollBar(), Qt::Key_Left);
    EXPECT_EQ(empty.strip.Value(), -1);
}

TEST(PictureFlowInputTest, BarFollowsTheItemsAndMovesTheCurrentOneQuietly) {
    FlowStrip flow;
    QScrollBar* bar = flow.strip.ScrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isEnabled());

    for (int i = 0; i < 6; ++i)
        flow.strip.Append(FlowStrip::Plain(QSize(40, 30), Qt::gray), QString::number(i));
    EXPECT_EQ(bar->maximum(), 5);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 1);
    flow.changes.clear();
    // Dragging the thumb reports every value on the way.
    for (int value = 0; value <= 5; ++value) {
        // Moving the slider changes the current item without ValueChanged, unlike an arrow key on
        // the same bar, which signals once for a step.
        bar->setSliderPosition(value);
        EXPECT_EQ(flow.strip.Value(), value);
    }
    EXPECT_EQ(flow.changes.count(), 0);

    flow.strip.RemoveAll();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(flow.strip.Value(), -1);
}

TEST(PictureFlowInputTest, DropsAppendOnlyWhileAllowed) {
    const QString path = QDir::home().filePath(QStringLiteral("scan.png"));
    ASSERT_TRUE(FlowStrip::Plain(QSize(30, 20), Qt::red).save(path));
    const auto drop = [](FlowStrip& flow, QMimeData& data) {
        // As a drag reaches the canvas: it enters, then drops.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(flow.strip.Canvas(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(flow.strip.Canvas(), &event);
    };
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        FlowStrip flow;
        flow.strip.SetAllowDrop(allowed);
        EXPECT_EQ(flow.strip.Canvas()->acceptDrops(), allowed);
        QMimeData file;
        // The second address names a file that does not exist; it must add nothing and must not
        // hold up what follows.
        file.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path + QStringLiteral(".gone"))});
        drop(flow, file);
        QMimeData picture;
        picture.setImageData(FlowStrip::Plain(QSize(16, 12), Qt::blue));
        drop(flow, picture);
        ASSERT_TRUE(flow.ReadAll());
        if (!allowed) {
            EXPECT_EQ(flow.strip.Count(), 0);
            EXPECT_EQ(flow.changes.count(), 0);
            continue;
        }
        // The file keeps index 0 although it has to be read first; the dropped picture follows at
        // 1 and is current as the last one added. It has no file name to take a caption from.
        ASSERT_EQ(flow.strip.Count(), 2);
        EXPECT_EQ(flow.strip.Value(), 1);
        EXPECT_EQ(flow.strip.Image().size(), QSize(16, 12));
        EXPECT_EQ(flow.strip.Caption(), QString());
        flow.strip.SetValue(0);
        EXPECT_EQ(flow.strip.Caption(), QStringLiteral("scan"));
    }
}

TEST(PictureFlowInputTest, RowFollowsAResizeAtItsEndOrAtEveryStep) {
    const QColor red(255, 0, 0);
    // Slot 4 of a canvas 425 wide starts at 212 - 94.
    const QRect before(68, 11, 188, 188);
    const QRect after(118, 11, 188, 188);
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live);
        FlowStrip flow;
        flow.strip.SetLiveResize(live);
        flow.strip.Append(FlowStrip::Plain(QSize(300, 300), red), QString());
        ASSERT_EQ(FlowStrip::Bounds(flow.Canvas(), red), before);
        flow.strip.resize(425, 250);
        // Without live resizing, the paint right after resize() still shows the old layout, so the
        // wait below paints again and again until the row has moved 50 pixels to the right.
        EXPECT_EQ(FlowStrip::Bounds(flow.Canvas(), red), live ? after : before);
        EXPECT_TRUE(WaitFor([&] { return FlowStrip::Bounds(flow.Canvas(), red) == after; }, 5000));
    }
}

} // namespace
