/*
 * Drives a pane through its public calls, mouse gestures and wheel events and checks the resulting
 * size, anchor, scroll bars and message. The geometry and scrolling tests show a pane, set a page
 * and scale, then paint once, because painting builds the displayed page. The anchor is the page's
 * offset from its centred position and grows as the page moves right or down, so a bar's value is
 * half the overflow minus the anchor.
 */
#include "PaneTestSupport.h"

#include "platform/RuntimeException.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

enum class Turn { None, Right, Left, Half };

// One page, zoom and turn with the size it must show at. A fit mode travels in scale as one of the
// pane's constants, so those cases state in actualScale the factor that the fit comes to.
struct GeometryCase {
    const char* name;
    int width, height;
    double dpiX, dpiY;
    double scale;
    Turn turn;
    QSize shown;
    double actualScale; // 0: the scale itself
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

class PaneGeometry : public ::testing::TestWithParam<GeometryCase> {};

} // namespace

// Pages are sized in points, so fine and normal fax pages show in the same proportions.
TEST_P(PaneGeometry, ShowsThePageAtItsSizeInPoints) {
    const GeometryCase c = GetParam();
    auto pane = ShownPane(620, 700);
    pane->SetImage(FaxPage(c.width, c.height, c.dpiX, c.dpiY));
    pane->SetScale(c.scale);
    if (c.turn == Turn::Right)
        pane->RotateRight();
    else if (c.turn == Turn::Left)
        pane->RotateLeft();
    else if (c.turn == Turn::Half)
        pane->Rotate180();
    const double expected = c.actualScale == 0 ? c.scale : c.actualScale;
    // The zoom controls read it before the next paint.
    EXPECT_DOUBLE_EQ(pane->ActualScale(), expected) << "before painting";
    PaintOnce(*pane);
    EXPECT_EQ(pane->TransformedImage().size(), c.shown);
    EXPECT_DOUBLE_EQ(pane->ActualScale(), expected);
}

// Sizes are cut down to whole points: 1728 / 204 * 72 is 609.9, and both 2200 / 196 * 72 and 1100
// / 98 * 72 are 808.2, giving 609 x 808. The insets of 5 leave 610 x 690 of the pane, so FitPage
// takes the smaller of 610 / 609 and 690 / 808, and 609 * 690 / 808 gives 520. Turned right, the
// page is 808 wide and 610 / 808 limits it.
INSTANTIATE_TEST_SUITE_P(
    , PaneGeometry,
    ::testing::Values(
        GeometryCase{"fine", 1728, 2200, 204, 196, 1, Turn::None, {609, 808}, 0},
        GeometryCase{"normal", 1728, 1100, 204, 98, 1, Turn::None, {609, 808}, 0},
        GeometryCase{"finehalf", 1728, 2200, 204, 196, 0.5, Turn::None, {304, 404}, 0},
        GeometryCase{"normalhalf", 1728, 1100, 204, 98, 0.5, Turn::None, {304, 404}, 0},
        GeometryCase{"right", 1728, 2200, 204, 196, 0.5, Turn::Right, {404, 304}, 0},
        GeometryCase{"left", 1728, 1100, 204, 98, 0.5, Turn::Left, {404, 304}, 0},
        GeometryCase{"half", 1728, 2200, 204, 196, 0.5, Turn::Half, {304, 404}, 0},
        GeometryCase{
            "fitpage", 1728, 2200, 204, 196, FXPicturePane::FitPage, Turn::None, {520, 690}, 690.0 / 808},
        GeometryCase{
            "fitwidth", 1728, 2200, 204, 196, FXPicturePane::FitWidth, Turn::None, {610, 809}, 610.0 / 609},
        GeometryCase{
            "fitheight", 1728, 2200, 204, 196, FXPicturePane::FitHeight, Turn::None, {520, 690}, 690.0 / 808},
        GeometryCase{"fitpageturned",
                     1728,
                     2200,
                     204,
                     196,
                     FXPicturePane::FitPage,
                     Turn::Right,
                     {610, 459},
                     610.0 / 808},
        // A page that the reader found without resolution is 72 dpi, a pixel a point.
        GeometryCase{"nores", 400, 300, 72, 72, 1, Turn::None, {400, 300}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PicturePane, TurnsByQuarterTurnsAndRefusesAZeroScale) {
    // Turn and scale can be set without an image or a shown window. Four right turns wrap 360 to
    // 0, a left turn from 0 wraps to 270, and 270 + 180 wraps to 90.
    FXPicturePane pane;
    for (int i = 0; i < 4; ++i)
        pane.RotateRight();
    EXPECT_EQ(pane.Rotation(), 0);
    pane.RotateLeft();
    EXPECT_EQ(pane.Rotation(), 270);
    pane.Rotate180();
    EXPECT_EQ(pane.Rotation(), 90);
    pane.SetScale(0.5);
    // The refused call has to leave the earlier scale of 0.5 in place.
    EXPECT_THROW(pane.SetScale(0), RuntimeException);
    EXPECT_EQ(pane.Scale(), 0.5);
}

TEST(PicturePane, MessageColourContrastsWithTheBackground) {
    // The greys put the switch from white to black text between 128 and 153. Pure green takes
    // black while equally strong red and blue take white, so a plain average of the channels would
    // not pass.
    const struct {
        QColor colour;
        QColor expected;
    } cases[] = {{QColor(153, 153, 153), Qt::black}, {QColor(0, 255, 0), Qt::black},
                 {QColor(0, 0, 0), Qt::white},       {QColor(128, 128, 128), Qt::white},
                 {QColor(255, 0, 0), Qt::white},     {QColor(0, 0, 255), Qt::white}};
    for (const auto& c : cases)
        EXPECT_EQ(FXPicturePane::ContrastColor(c.colour), c.expected) << c.colour.name().toStdString();
}

// A page 5 pixels wider than the pane: the anchor keeps within -2..2 and the bar runs 0..4.
TEST(PaneScrolling, BarAndAnchorFollowAnOverflowOfFive) {
    auto pane = ShownPane(600, 400, 0);
    FXPicturePaneScrollBar bar(Qt::Horizontal);
    bar.resize(600, 16);
    pane->SetHorizontalScrollBar(&bar);
    pane->SetImage(FaxPage(605, 300, 72, 72));
    pane->SetScale(1);
    PaintOnce(*pane);
    EXPECT_EQ(bar.maximum(), 5);
    EXPECT_EQ(bar.value(), 2);

    // Each step starts where the last one ended, and the value is 2 - anchor: 100 is cut to 2 and
    // gives 0, -100 is cut to -2 and gives 4, and 1 moves on to -1 and gives 3.
    const struct {
        int dx;
        int anchor;
        int value;
    } steps[] = {{100, 2, 0}, {-100, -2, 4}, {1, -1, 3}};
    for (const auto& step : steps) {
        pane->Scroll(step.dx, 0);
        EXPECT_EQ(pane->Anchor().x(), step.anchor) << step.dx;
        EXPECT_EQ(bar.value(), step.value) << step.dx;
    }
    bar.setValue(5); // -3, brought back within range by the drawing
    EXPECT_EQ(pane->Anchor().x(), -2);
    EXPECT_EQ(bar.value(), 4);

    // Detaching also clears the bar's pointer to the pane. The bar is declared after the pane and
    // so is destroyed before it.
    pane->SetHorizontalScrollBar(nullptr);
    EXPECT_EQ(bar.PicturePane(), nullptr);
}

TEST(PaneScrolling, BarsOfferTheInsetsButDragsMoveOnlyWhatExceedsThePane) {
    auto pane = ShownPane(600, 400);
    FXPicturePaneScrollBar bar(Qt::Horizontal);
    bar.resize(600, 16);
    pane->SetHorizontalScrollBar(&bar);
    pane->SetImage(FaxPage(595, 300, 72, 72));
    pane->SetScale(1);
    PaintOnce(*pane);
    // 595 and two insets of 5 make 605, which is 5 more than the pane, while the page's 595 pixels
    // alone fit in 600 and leave the drag nothing to move.
    EXPECT_EQ(bar.maximum(), 5);
    const QPoint before = pane->Anchor();
    Drag(*pane, {300, 200}, {250, 150});
    EXPECT_EQ(pane->Anchor(), before);
}

TEST(PaneScrolling, FitWidthDragsOnlyUpAndDownAndScrollWaitsForTheGesture) {
    auto pane = ShownPane(620, 700);
    pane->SetImage(FaxPage(1728, 2200, 204, 196));
    pane->SetScale(FXPicturePane::FitWidth);
    PaintOnce(*pane);
    // A new pane shows the page's top edge at the top inset (an odd overflow drops half a pixel).
    EXPECT_NEAR(pane->TopLeftOffset().y(), 5, 1);
    const QPoint start = pane->Anchor();

    QTest::mousePress(pane.get(), Qt::LeftButton, {}, {300, 400});
    QTest::mouseMove(pane.get(), {260, 360});
    // The page is 610 x 809 in a 620 x 700 pane, so only the vertical part of the move counts.
    EXPECT_EQ(pane->Anchor(), start + QPoint(0, -40));
    // With the button still down Scroll changes nothing; after the release the same call takes the
    // anchor from -40 to -30.
    pane->Scroll(0, 10);
    EXPECT_EQ(pane->Anchor(), start + QPoint(0, -40));
    QTest::mouseRelease(pane.get(), Qt::LeftButton, {}, {260, 360});

    pane->Scroll(0, 10);
    EXPECT_EQ(pane->Anchor(), start + QPoint(0, -30));
}

// The wheel moves the page within its overflow: up and down, and sideways with Shift or a
// sideways wheel; a page that fits leaves the wheel to the window.
TEST(PaneScrolling, TheWheelMovesThePageWithinItsOverflow) {
    auto pane = ShownPane(400, 300, 0);
    FXPicturePaneScrollBar across(Qt::Horizontal);
    FXPicturePaneScrollBar down(Qt::Vertical);
    pane->SetHorizontalScrollBar(&across);
    pane->SetVerticalScrollBar(&down);
    pane->SetScale(1);
    pane->SetImage(FaxPage(600, 900, 72, 72));
    PaintOnce(*pane);
    // 900 - 300 is an overflow of 600, so the anchor runs from -300 to 300 and 300 shows the
    // page's top; across, 600 - 400 gives -100 to 100.
    ASSERT_EQ(pane->Anchor(), QPoint(0, 300)) << "at the page's top";
    const auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(200, 150), QPointF(200, 150), {}, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pane.get(), &event);
        return event.isAccepted();
    };
    const struct {
        const char* what;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        QPoint anchor;
    } cases[] = {
        {"a notch down", {0, -120}, {}, {0, 270}},
        {"two notches up stop at the top", {0, 240}, {}, {0, 300}},
        {"Shift turns it sideways", {0, -120}, Qt::ShiftModifier, {-30, 300}},
        {"a sideways wheel", {120, 0}, {}, {0, 300}},
    };
    // The cases run in order on one pane. A notch of 120 moves 30 pixels: 300 goes to 270, then 60
    // back up is cut at 300; Shift sends the next 30 to x, and the sideways notch undoes it.
    for (const auto& c : cases) {
        EXPECT_TRUE(wheel(c.angle, c.modifiers)) << c.what;
        EXPECT_EQ(pane->Anchor(), c.anchor) << c.what;
        EXPECT_EQ(down.value(), 300 - c.anchor.y()) << c.what;
        EXPECT_EQ(across.value(), 100 - c.anchor.x()) << c.what;
    }

    // Scrolled down, the next page shows from its top, the bars at its range before any paint.
    wheel({0, -600}, {});
    // Five notches bring the anchor to 150. That also lies within the next page's range of -200 to
    // 200, so the 200 expected below shows a return to the top and not a mere clamp.
    ASSERT_LT(pane->Anchor().y(), 300);
    pane->SetImage(FaxPage(400, 700, 72, 72));
    EXPECT_EQ(down.maximum(), 400);
    EXPECT_EQ(down.value(), 0);
    EXPECT_EQ(across.maximum(), 0);
    PaintOnce(*pane);
    EXPECT_EQ(pane->Anchor(), QPoint(0, 200));

    pane->SetImage(FaxPage(300, 200, 72, 72));
    EXPECT_FALSE(wheel({0, -120}, {})) << "a page that fits";
    pane->SetHorizontalScrollBar(nullptr);
    pane->SetVerticalScrollBar(nullptr);
}

TEST(PicturePane, MessageShowsWithoutAPageAndAPageOfNoPixelsIsNeverBuilt) {
    auto pane = ShownPane(200, 100);
    // The spy is made once the pane is exposed, so paints from before that are not in its count.
    QSignalSpy painted(pane.get(), &FXPicturePane::Paint);
    pane->SetMessage(QStringLiteral("Loading"));
    EXPECT_EQ(painted.count(), 1); // drawn at once
    pane->SetImage(QImage(0, 0, QImage::Format_Mono));
    PaintOnce(*pane);
    EXPECT_TRUE(pane->TransformedImage().isNull());
    EXPECT_EQ(pane->ActualScale(), 0);

    // A pane no larger than its insets still shows the page, at one pixel.
    pane->resize(8, 8);
    pane->SetImage(FaxPage(1728, 2200, 204, 196));
    PaintOnce(*pane);
    EXPECT_EQ(pane->TransformedImage().size(), QSize(1, 1));
}
