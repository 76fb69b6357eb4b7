/*
 * Checks the debugging overlay by looking at the pixels it paints: attached controls get a red
 * box, hidden ones a cross as well. The overlay is switched on through the bar's debug setting,
 * and the picture is examined after a drag has moved the panes. A second test covers a bar in
 * debug mode whose window holds no overlay.
 */
#include "SplitterWindow.h"

#include "support/TestServices.h"
#include "ui/splitter/CanvasSmartSplitterDebugger.h"

#include <gtest/gtest.h>

namespace {

// Pixels are compared with this exactly, so the colour must match the one the overlay paints with.
const QColor kRed(200, 0, 0);

// Whether a red mark covers any pixel within one of the point.
bool RedNear(const QImage& picture, int x, int y) {
    // Looks at a block of 3 by 3 pixels, which allows for the rounding of a slanted line. The
    // point must lie at least one pixel inside the picture.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (picture.pixelColor(x + dx, y + dy) == kRed)
                return true;
    return false;
}

TEST(SplitterDebuggerTest, AttachedControlsAreBoxedAndHiddenOnesCrossedOut) {
    TestServices services;
    SplitterWindow window(QSize(400, 300));
    auto* overlay =
        window.Add(new CanvasSmartSplitterDebugger, QStringLiteral("Debugger"), QRect(0, 0, 400, 300),
                   FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    auto* bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(200, 0, 5, 300));
    auto* shown = window.Add(new QWidget, QStringLiteral("Shown"), QRect(0, 0, 200, 300));
    auto* hidden = window.Add(new QWidget, QStringLiteral("Hidden"), QRect(205, 0, 195, 300));
    hidden->hide();
    bar->Debug = true;
    bar->DisableLiveDrag = true;
    ASSERT_TRUE(window.ShowActive());
    // The test never sets this itself; it follows from the bar's Debug once the window has opened.
    ASSERT_TRUE(overlay->debug);
    Drag(bar, QPoint(2, 100), {10});

    const QImage& picture = overlay->Picture();
    ASSERT_FALSE(picture.isNull());
    // Points on the left and top edges of the box, one pixel in from the pane's corner.
    EXPECT_EQ(picture.pixelColor(1, 150), kRed);
    EXPECT_EQ(picture.pixelColor(100, 1), kRed);
    // After the drag the pane is 210 by 300, so this is its centre, where a cross would pass.
    EXPECT_FALSE(RedNear(picture, 105, 150));
    // The hidden pane, moved to 215, is crossed from corner to corner.
    EXPECT_EQ(window.RectOf(hidden), QRect(215, 0, 185, 300));
    EXPECT_EQ(picture.pixelColor(216, 150), kRed);
    // The diagonals meet near the centre of the pane: 215 + 91 + 1 = 307, as 183 / 2 drops its
    // fraction.
    EXPECT_TRUE(RedNear(picture, 215 + 183 / 2 + 1, 149));
    EXPECT_FALSE(shown->isHidden());
}

TEST(SplitterDebuggerTest, ADebugModeWithoutItsOverlayIsToldWithoutWaitingForTheUser) {
    TestServices services;
    SplitterWindow window(QSize(400, 300));
    auto* bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(200, 0, 5, 300));
    bar->setDebug(true);
    // The message is recorded by the test services during setDebug, before the window is shown.
    ASSERT_EQ(services.Alerts().size(), 1);
    EXPECT_TRUE(
        services.Alerts().first().contains(QStringLiteral("'Bar' needs a CanvasSmartSplitterDebugger")));
}

} // namespace
