/*
 * Checks fixed colours of the shared style, the pixel values that gradients produce between their
 * stops and the way a drag outline shrinks to its rectangles.
 */
#include "ui/foundation/FXGradients.h"
#include "ui/foundation/FXStyle.h"
#include "ui/listkit/FXDragRectangle.h"

#include <gtest/gtest.h>

TEST(Style, ColoursOfTheChrome) {
    const FXStyle& style = FXStyle::Current();
    EXPECT_EQ(style.ListAltBackRowColor, QColor(237, 243, 254));
    EXPECT_EQ(style.ToolBarItemCaptionEmbossColor, QColor(203, 203, 203));
    EXPECT_EQ(style.LBHighLightGradientStyle.last().second, QColor(46, 104, 185));
    EXPECT_EQ(style.ListBoxBackground(0), style.ListBoxBackground(7));
}

TEST(Gradients, SegmentsRunFromStopToStop) {
    const FXGradientStyle two{{0.0, QColor(0, 0, 0)}, {1.0, QColor(200, 100, 50)}};
    // A pixel's place is its index divided by the length, so of 10 rows row 5 is at 0.5 and row 9
    // at 0.9, giving red 180; the last stop's 200 is not reached.
    const QImage vertical = FXGradients::CreateGradient(4, 10, two, true);
    EXPECT_EQ(vertical.pixelColor(2, 0), QColor(0, 0, 0));
    EXPECT_EQ(vertical.pixelColor(2, 5), QColor(100, 50, 25));
    EXPECT_EQ(vertical.pixelColor(0, 9).red(), 180);

    const FXGradientStyle three{{0.0, QColor(0, 0, 0)}, {0.5, QColor(100, 100, 100)}, {1.0, QColor(0, 0, 0)}};
    const QImage horizontal = FXGradients::CreateGradient(100, 3, three, false);
    EXPECT_EQ(horizontal.pixelColor(50, 1), QColor(100, 100, 100));
    EXPECT_EQ(horizontal.pixelColor(75, 1), QColor(50, 50, 50));

    const QImage round = FXGradients::CreateGradientRound(40, 20, two, true, 10, 10);
    EXPECT_EQ(round.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(round.pixelColor(20, 10).alpha(), 255);
}

TEST(DragOutline, PacksToTheRowsBoundingBox) {
    FXDragRectangle outline;
    outline.setGeometry(10, 50, 300, 300);
    outline.AppendRectangle(0, 36, 300, 18);
    outline.AppendRectangle(0, 72, 300, 18);
    int dx = -1;
    int dy = -1;
    // The rows span y 36 to 90, so the widget moves from 50 to 86, takes height 54, and its
    // rectangles are shifted by -36 to stay in place on screen. The shift comes back in dx and dy.
    outline.Pack(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 36);
    EXPECT_EQ(outline.geometry(), QRect(10, 86, 300, 54));
    EXPECT_EQ(outline.Rectangles(), (QList<QRect>{QRect(0, 0, 300, 18), QRect(0, 36, 300, 18)}));

    outline.DeleteAllRectangles();
    outline.Pack(dx, dy);
    EXPECT_EQ(outline.geometry(), QRect(10, 86, 0, 0));
    EXPECT_EQ(dx, 0);
}
