/*
 * Checks how a bar paints itself by grabbing it into an image and comparing grey levels at chosen
 * pixels. The coordinates are the bar's own, counted from its top left corner. Expected levels are
 * written as fractions and turned into 0 to 255 by Grey, with one step of tolerance for rounding;
 * the tests change the handle type and grab again to compare the grips.
 */
#include "SplitterWindow.h"

#include "support/TestServices.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The brightness of a pixel, from 0 to 1 in whole 255ths.
int Level(const QImage& image, int x, int y) {
    const QColor colour = image.pixelColor(x, y);
    // A pixel with any tint fails the test here, which is what lets the red channel stand for all
    // three.
    EXPECT_TRUE(colour.red() == colour.green() && colour.green() == colour.blue()) << x << "," << y;
    return colour.red();
}

// Caps at white before scaling and then rounds: 0.75 gives 191.25 and so 191, while 1.1 gives 255.
// There is no lower bound, so values must not be negative.
int Grey(double value) {
    return static_cast<int>(std::lround(std::min(value, 1.0) * 255));
}

// A bar in a window 476 high, with a pane filling the space to its left.
struct GripBench {
    explicit GripBench(const QRect& rect) : window(QSize(400, 476)) {
        bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), rect, FXLock::Top | FXLock::Bottom);
        window.Add(new QWidget, QStringLiteral("Pane"), QRect(0, rect.top(), rect.left(), rect.height()));
    }

    // Paints the widget afresh at each call, so a picture taken earlier does not show a later
    // setHandleType.
    QImage Picture() const { return bar->grab().toImage(); }

    TestServices services;
    SplitterWindow window;
    SmartSplitter* bar;
};

TEST(SplitterGripTest, OpenedBarShowsThreeSmallDimplesAlongItsCentre) {
    GripBench bench(QRect(193, 88, 5, 388));
    ASSERT_TRUE(bench.window.ShowActive());
    const QImage picture = bench.Picture();
    // Row 10 is far from the grip, which sits around the middle of the bar.
    const int background = Level(picture, 2, 10);
    // The bar is 388 long, so its middle is 194; the other two dimples stand 6 pixels before and
    // after it.
    for (const int y : {188, 194, 200}) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(Level(picture, 2, y), Grey(0.3), 1);
        EXPECT_NEAR(Level(picture, 1, y), Grey(0.44), 1);
        EXPECT_NEAR(Level(picture, 2, y - 1), Grey(0.44), 1);
        EXPECT_NEAR(Level(picture, 3, y), Grey(0.6), 1);
        EXPECT_NEAR(Level(picture, 2, y + 1), Grey(0.6), 1);
        EXPECT_NEAR(Level(picture, 1, y - 1), Grey(0.8), 1);
        EXPECT_NEAR(Level(picture, 3, y + 1), Grey(0.8), 1);
        EXPECT_EQ(Level(picture, 0, y), background);
        EXPECT_EQ(Level(picture, 4, y), background);
    }
    // Dimples take up one row on either side of their centre, so these rows, halfway between two
    // centres, stay bare.
    EXPECT_EQ(Level(picture, 2, 191), background);
    EXPECT_EQ(Level(picture, 2, 197), background);
}

TEST(SplitterGripTest, TypeTwoDrawsTwoLargeBarsAndOtherTypesNone) {
    // cx is 7: the bars stand at 6 and 9, each with a medium column to its left.
    GripBench bench(QRect(193, 88, 15, 388));
    ASSERT_TRUE(bench.window.ShowActive());
    bench.bar->setHandleType(2);
    const QImage picture = bench.Picture();
    const int background = Level(picture, 2, 10);
    const int cy = 194;
    for (const int x : {6, 9}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(Level(picture, x, cy), Grey(0.75), 1);
        EXPECT_NEAR(Level(picture, x - 1, cy), Grey(0.62), 1);
        // The caps at both ends are medium in both columns, and the bar ends there.
        EXPECT_NEAR(Level(picture, x, cy - 9), Grey(0.62), 1);
        EXPECT_NEAR(Level(picture, x, cy + 9), Grey(0.62), 1);
        EXPECT_EQ(Level(picture, x, cy + 10), background);
    }
    // The painted columns are 5 and 6, then 8 and 9. These three are the gaps before, between and
    // after them.
    for (const int x : {4, 7, 10})
        EXPECT_EQ(Level(picture, x, cy), background) << x;

    // A type without a grip. The rows searched, 180 to 209, enclose the whole span of the bars
    // drawn above, 185 to 203.
    bench.bar->setHandleType(7);
    const QImage bare = bench.Picture();
    for (int x = 0; x < bare.width(); ++x)
        for (int y = 180; y < 210; ++y)
            ASSERT_EQ(Level(bare, x, y), background) << x << "," << y;
}

TEST(SplitterGripTest, LargeDimpleCellsBrighterThanOneDrawWhite) {
    GripBench bench(QRect(193, 88, 9, 388));
    ASSERT_TRUE(bench.window.ShowActive());
    bench.bar->setHandleType(4);
    const QImage picture = bench.Picture();
    // Row 4 of the dimple holds 100 twice: scaled by 1.1 they are white.
    EXPECT_EQ(Level(picture, 4, 195), 255);
    EXPECT_EQ(Level(picture, 5, 195), 255);
    // The scale applies to dark cells as well: 0.02 * 1.1 = 0.022, which is about 6 of 255.
    EXPECT_NEAR(Level(picture, 3, 193), Grey(0.02 * 1.1), 1);
}

TEST(SplitterGripTest, HorizontalBarIsAGradientFromTopToBottom) {
    TestServices services;
    SplitterWindow window(QSize(400, 476));
    auto* bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(-1, 268, 195, 5), FXLock::Bottom);
    ASSERT_TRUE(window.ShowActive());
    // Takes the grip away, so that it cannot cover the gradient being measured.
    bar->setHandleType(7);
    const QImage picture = bar->grab().toImage();
    EXPECT_EQ(picture.pixelColor(10, 0), QColor(208, 208, 208));
    for (int y = 1; y < 5; ++y) {
        // Strictly darker from row to row, while two points far apart in the same row are equal:
        // the shading runs across the bar and not along it.
        EXPECT_LT(Level(picture, 10, y), Level(picture, 10, y - 1)) << y;
        EXPECT_EQ(Level(picture, 150, y), Level(picture, 10, y)) << y;
    }
    // The last row bounds the dark end, as the exact 208 in the first row fixes the light one.
    EXPECT_GT(Level(picture, 10, 4), 167);
}

} // namespace
