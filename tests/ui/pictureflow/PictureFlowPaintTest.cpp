/*
 * Measures what the strip paints: each test sets up a FlowStrip, grabs its canvas and compares
 * pixels, or the bounds of a colour, with figures worked out by hand. Pictures of one pure colour
 * make this possible, since they keep that exact colour when scaled and its bounds are the drawn
 * rectangle. Text positions and blended rows are compared with a tolerance instead.
 */
#include "FlowStrip.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QColor kRed(255, 0, 0);

// Scaling and blending may round differently from the sums in the tests, so each channel may be
// off by 2.
bool Near(const QColor& actual, const QColor& expected) {
    return std::abs(actual.red() - expected.red()) <= 2 && std::abs(actual.green() - expected.green()) <= 2 &&
           std::abs(actual.blue() - expected.blue()) <= 2;
}

TEST(PictureFlowPaintTest, MiddlePictureKeepsItsProportionsWithinItsSquare) {
    const struct {
        QSize picture;
        bool aspect;
        QRect drawn;
    } cases[] = {
        {QSize(609, 808), true, QRect(91, 11, 141, 188)},  {QSize(800, 600), true, QRect(68, 58, 188, 141)},
        {QSize(500, 500), true, QRect(68, 11, 188, 188)},  {QSize(609, 808), false, QRect(68, 11, 188, 188)},
        {QSize(800, 600), false, QRect(68, 11, 188, 188)},
    };
    // The square is 188 on a side at (68, 11). A tall picture is centred in it: 188 * 609 / 808 =
    // 141.7 gives 141 wide, and (188 - 141) / 2 = 23 places it at 91. A wide one is 188 * 600 /
    // 800 = 141 high and stands on the square's bottom, so it starts at 11 + 47 = 58.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.picture.width() << " x " << c.picture.height() << " " << c.aspect);
        FlowStrip flow;
        flow.strip.SetAspectRatio(c.aspect);
        flow.strip.Append(FlowStrip::Plain(c.picture, kRed), QString());
        EXPECT_EQ(FlowStrip::Bounds(flow.Canvas(), kRed), c.drawn);
    }
}

TEST(PictureFlowPaintTest, ThreeItemsFillTheSlotsAroundTheCurrentOne) {
    FlowStrip flow;
    const QColor colours[] = {QColor(0, 0, 255), QColor(0, 255, 0), kRed};
    for (const QColor& colour : colours)
        flow.strip.Append(FlowStrip::Plain(QSize(800, 600), colour), QString());
    flow.strip.SetValue(1);
    const QImage canvas = flow.Canvas();
    // Slot 3 (-2, 21, 169) and slot 5 (157, 21, 169) draw 169 x 126 from row 64, each
    // covered by the middle picture where they meet it.
    EXPECT_EQ(FlowStrip::Bounds(canvas, colours[1]), QRect(68, 58, 188, 141));
    // Only columns 0 to 67 of slot 3 show: the canvas cuts off two on the left, and the middle
    // picture covers the rest from 68. Slot 5 ends one column past the canvas, hence the
    // intersection below.
    EXPECT_EQ(FlowStrip::Bounds(canvas, colours[0]), QRect(0, 64, 68, 126));
    EXPECT_EQ(FlowStrip::Bounds(canvas, colours[2]), QRect(256, 64, 70, 126).intersected(canvas.rect()));
}

TEST(PictureFlowPaintTest, ReflectionMirrorsThePictureOverTheBackground) {
    FlowStrip flow;
    const QColor background(0, 0, 200);
    flow.strip.SetBackColor1(background);
    flow.strip.SetReflection(160);
    // White above, red, then green in the bottom eighth: scaled to 141 rows, green takes rows
    // 124 to 140 and red rows 71 to 122.
    QImage picture = FlowStrip::Plain(QSize(800, 600), Qt::white);
    for (int y = 300; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            picture.setPixelColor(x, y, y < 525 ? kRed : QColor(0, 255, 0));
    flow.strip.Append(picture, QString());
    const QImage canvas = flow.Canvas();
    // The band is 188 x 36 at (68, 199); its first row shows the background only.
    const auto blend = [&](const QColor& colour) {
        // The reflection value is the weight of the background, and 255 - 160 = 95 that of the
        // picture. Green over this blue gives (0, 95, 125).
        return QColor((colour.red() * 95 + background.red() * 160) / 255,
                      (colour.green() * 95 + background.green() * 160) / 255,
                      (colour.blue() * 95 + background.blue() * 160) / 255);
    };
    // The picture is mirrored at its bottom edge: row 215 shows about row 125 of the scaled
    // picture, still green, and row 220 about row 120, already red.
    const struct {
        int y;
        QColor expected;
    } rows[] = {{199, background},
                {200, blend(QColor(0, 255, 0))},
                {215, blend(QColor(0, 255, 0))},
                {220, blend(kRed)},
                {234, blend(kRed)}};
    for (const auto& row : rows) {
        for (const int x : {68, 160, 255})
            EXPECT_TRUE(Near(canvas.pixelColor(x, row.y), row.expected))
                << x << "," << row.y << ": " << canvas.pixelColor(x, row.y).name().toStdString();
        EXPECT_EQ(canvas.pixelColor(67, row.y), background) << row.y;
        EXPECT_EQ(canvas.pixelColor(256, row.y), background) << row.y;
    }
    EXPECT_TRUE(Near(canvas.pixelColor(160, 198), QColor(0, 255, 0)));

    // A new background shows under the reflection at the next paint.
    flow.strip.SetBackColor1(QColor(200, 200, 0));
    EXPECT_EQ(flow.Canvas().pixelColor(160, 199), QColor(200, 200, 0));
}

TEST(PictureFlowPaintTest, CaptionStandsCentredUnderTheMiddleSquareAndMessageFromTheMiddle) {
    FlowStrip flow;
    const QColor yellow(255, 255, 0);
    flow.strip.SetCaptionColor(yellow);
    flow.strip.SetCaptionSize(13);
    flow.strip.Append(FlowStrip::Plain(QSize(609, 808), kRed), QStringLiteral("INVOICE"));
    flow.strip.Append(FlowStrip::Plain(QSize(609, 808), kRed), QStringLiteral("HIDDEN"));
    flow.strip.SetValue(0);
    QFont font = flow.strip.Canvas()->font();
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    const int baseline = 11 + 188 + metrics.height() + 3;
    const int left = (325 - metrics.horizontalAdvance(QStringLiteral("INVOICE"))) / 2;
    // Capitals sit on the baseline: their lowest row is the one above it.
    const QRect below(0, 200, 325, 35);
    // The area starts below the picture's last row, 198, so red cannot count as a mark. Marks()
    // also catches the faded edges of the letters, while the later check for yellow needs fully
    // covered pixels.
    const QRect caption = FlowStrip::Marks(flow.Canvas(), Qt::black, below);
    ASSERT_FALSE(caption.isNull());
    EXPECT_NEAR(caption.bottom(), baseline - 1, 1);
    EXPECT_GE(caption.top(), baseline - metrics.ascent());
    EXPECT_NEAR(caption.left(), left, 2);
    EXPECT_NEAR(caption.right(), 325 - left, 3);
    EXPECT_EQ(FlowStrip::Bounds(flow.Canvas(), yellow, below).isNull(), false);

    // Only the middle item shows its caption, and an empty one writes nothing.
    flow.strip.SetCaption(QString());
    EXPECT_TRUE(FlowStrip::Marks(flow.Canvas(), Qt::black, below).isNull());

    FlowStrip empty;
    empty.strip.SetMessage(QStringLiteral("LOADING"));
    const QFontMetrics plain(empty.strip.Canvas()->font());
    const QRect message = FlowStrip::Marks(empty.Canvas(), Qt::black);
    ASSERT_FALSE(message.isNull());
    // The message starts at the middle column, 325 / 2 = 162. Its baseline lies 20 rows above the
    // canvas bottom, at 215, so the capitals end in row 214.
    EXPECT_NEAR(message.left(), 162, 2);
    EXPECT_GE(message.left(), 162);
    EXPECT_NEAR(message.bottom(), 214, 1);
    EXPECT_GE(message.top(), 215 - plain.ascent());
}

TEST(PictureFlowPaintTest, BackgroundIsPlainOrTheFixedGradient) {
    FlowStrip flow(QSize(120, 115));
    flow.strip.SetBackColor1(QColor(10, 20, 30));
    EXPECT_EQ(flow.Canvas().pixelColor(60, 50), QColor(10, 20, 30));
    flow.strip.SetGradient(true);
    // The second colour has no part in the gradient. Over the 100 rows of this canvas the grey
    // falls from 208 towards 0: row 50 gives 208 * 50 / 100 = 104, and row 99 gives 208 / 100 = 2.
    flow.strip.SetBackColor2(QColor(90, 90, 90));
    const QImage canvas = flow.Canvas();
    EXPECT_EQ(canvas.pixelColor(60, 0), QColor(208, 208, 208));
    EXPECT_EQ(canvas.pixelColor(60, 50), QColor(104, 104, 104));
    EXPECT_EQ(canvas.pixelColor(60, 99), QColor(2, 2, 2));
}

TEST(PictureFlowPaintTest, StripTooLowForSquaresPaintsItsBackground) {
    // The scroll bar takes 15 of the 16 rows. On the one row left, a square in the usual
    // proportion of 188 to 235 would be less than a pixel, so no picture is drawn.
    FlowStrip flow(QSize(60, 16));
    flow.strip.SetReflection(100);
    flow.strip.Append(FlowStrip::Plain(QSize(30, 20), kRed), QStringLiteral("A"));
    const QImage canvas = flow.Canvas();
    EXPECT_EQ(canvas.size(), QSize(60, 1));
    EXPECT_TRUE(FlowStrip::Bounds(canvas, kRed).isNull());
}

} // namespace
