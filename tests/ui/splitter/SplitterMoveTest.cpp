/*
 * Checks where a bar ends up and what its panes do when it is moved by code, by dragging or by a
 * window resize. One table drives the limits, stops and collapse zones through moveDistance;
 * another drives the flags of a single pane through setPosition. The remaining tests use mouse
 * drags to check when Moved is sent and with which distance. In all of them the set-up must be
 * done before ShowActive, where the bar opens.
 */
#include "SplitterWindow.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// A vertical bar at 200 in a 400 by 300 window, between a left and a right pane.
struct Bench {
    // The optional callback runs last, so it can override what is set here, but still before the
    // window is shown.
    explicit Bench(const std::function<void(SmartSplitter*)>& layout = {}) : window(QSize(400, 300)) {
        left = window.Add(new QWidget, QStringLiteral("Left"), QRect(0, 0, 200, 300));
        bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(200, 0, 5, 300),
                         FXLock::Top | FXLock::Bottom);
        right = window.Add(new QWidget, QStringLiteral("Right"), QRect(205, 0, 195, 300),
                           FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
        bar->DisableLiveDrag = true;
        if (layout)
            layout(bar);
    }

    TestServices services;
    SplitterWindow window;
    QWidget* left;
    SmartSplitter* bar;
    QWidget* right;
};

// With the bar starting at 200, the defaults put the stops at 100 + 40 = 140 and 300 - 40 = 260.
// Within half an offset of a limit, less than 20 pixels away, the bar collapses onto the limit,
// unless stopping is switched on for that side.
struct Limits {
    int minLimit = 100;
    int maxLimit = 300;
    int minOffset = 40;
    int maxOffset = 40;
    bool stopAtMin = false;
    bool stopAtMax = false;
};

struct Move {
    int distance;
    // Passed on to moveDistance. Together with a distance of 0 it plays a layout pass in which
    // nobody dragged the bar.
    bool relayout = false;
};

struct MoveCase {
    const char* name;
    Limits limits;
    // Written over MinLimit once the window is open; when empty, the limit stays as opening left
    // it.
    std::optional<int> minLimitAfterOpen;
    // Carried out in order, each from where the one before ended.
    QList<Move> moves;
    int position;
    bool atMin;
    bool atMax;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitterMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SplitterMoveTest, EndsWhereTheLimitsAndZonesPutIt) {
    const MoveCase& c = GetParam();
    Bench bench([&](SmartSplitter* bar) {
        // Limits set before opening are kept: the left pane on its own would give 0 - 5 = -5, yet
        // the bar collapses at 100.
        bar->MinLimit = c.limits.minLimit;
        bar->MaxLimit = c.limits.maxLimit;
        bar->MinLimitOffset = c.limits.minOffset;
        bar->MaxLimitOffset = c.limits.maxOffset;
        bar->StopAtMinOffset = c.limits.stopAtMin;
        bar->StopAtMaxOffset = c.limits.stopAtMax;
    });
    ASSERT_TRUE(bench.window.ShowActive());
    if (c.minLimitAfterOpen)
        bench.bar->MinLimit = *c.minLimitAfterOpen;
    for (const Move& move : c.moves)
        bench.bar->moveDistance(move.distance, move.relayout);
    EXPECT_EQ(bench.bar->position(), c.position);
    EXPECT_EQ(bench.bar->AtMinLimit(), c.atMin);
    EXPECT_EQ(bench.bar->AtMaxLimit(), c.atMax);
    // The marker for a limit not yet known must have been replaced by the time the moves are done.
    EXPECT_NE(bench.bar->MinLimit, 9999);
    // With equal limits the span is 0, and dividing by it would give infinity or no number at all.
    const double proportion = bench.bar->proportion();
    EXPECT_TRUE(std::isfinite(proportion) && proportion >= 0.0 && proportion <= 1.0) << proportion;
}

const Limits kStops{100, 300, 40, 40, true, true};
// Leaves the bar no room: wherever a move aims, it ends at 150 and counts as being at both limits.
const Limits kEqual{150, 150, 10, 10, false, false};

// Traced from 200: -80 gives 120, exactly half the offset from 100, so the bar stops at 140; -81
// gives 119 and collapses to 100. A collapsed bar follows the same rule on the way out: +19
// reaches 119 and snaps back, +20 reaches 120 and goes to 140. With the limit unknown, 0 + 10 = 10
// is the stop. Where the minimum lies above the maximum, the maximum wins.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitterMoveTest,
    ::testing::Values(
        // At the minimum side the collapse zone ends at 120, the stop is at 140.
        MoveCase{"HalfZoneExactlyStopsInsteadOfCollapsing", {}, {}, {{-80}}, 140, false, false},
        MoveCase{"OnePixelFurtherCollapses", {}, {}, {{-81}}, 100, true, false},
        MoveCase{"StopAtMinNeverCollapses", kStops, {}, {{-500}}, 140, false, false},
        // At the maximum side the zone begins past 280, the stop is at 260.
        MoveCase{"MaxHalfZoneExactlyStops", {}, {}, {{80}}, 260, false, false},
        MoveCase{"MaxOnePixelFurtherCollapses", {}, {}, {{81}}, 300, false, true},
        MoveCase{"StopAtMaxNeverCollapses", kStops, {}, {{500}}, 260, false, false},
        MoveCase{"FreeMoveBetweenTheStops", {}, {}, {{-30}, {10}}, 180, false, false},
        MoveCase{"CollapsedStaysThroughRelayouts", {}, {}, {{-90}, {0, true}, {0, true}}, 100, true, false},
        MoveCase{"ShortDragSnapsBackOntoTheLimit", {}, {}, {{-90}, {19}}, 100, true, false},
        MoveCase{"DragReachingTheHalfZoneLeavesTheCollapse", {}, {}, {{-90}, {20}}, 140, false, false},
        MoveCase{"LimitNotKnownCountsAsZero", {0, 300, 10, 40, true, true}, 9999, {{-500}}, 10, false, false},
        MoveCase{"MinAboveMaxEndsAtMax", {300, 100, 1, 1, true, true}, {}, {{-50}}, 100, false, false},
        MoveCase{"EqualLimitsGiveProportionZero", kEqual, {}, {{30}, {0, true}}, 150, true, true},
        MoveCase{"EqualLimitsAtTheLimitGiveProportionZero", kEqual, {}, {{-50}}, 150, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What a pane does when the bar moves, by its flags.
struct AdjustCase {
    const char* name;
    bool vertical;
    // Its place relative to the bar at 200 decides whether it counts as behind the bar or in front
    // of it.
    QRect pane;
    bool move;
    // For a bar going from 200 to 230, a pane behind it grows by 30. One in front that also moves
    // goes from 205 to 235 and narrows to 165, keeping its right edge; with resizing alone it
    // narrows from the right and stays at 205.
    bool resize;
    // Behind the bar the space runs from 10 + 5 = 15 to 230, with its middle at 122.5; half the
    // width of 50 taken off gives 97.5, so 97. In front it runs from 235 to 390: 312.5 - 25 =
    // 287.5, so 287. Size is left alone, even where the row also asks for resizing.
    bool center;
    bool hiddenAtStart;
    QList<int> positions;
    // The width can be negative. A pane 100 wide in front of a bar moved by 140 is squeezed to
    // -40, and keeping that number is what brings it back to exactly 100 on the return.
    QRect paneAfter;
    // A fixed pane ending at 150 may be overlapped a little. A vertical bar at 149 covers 1 pixel
    // and leaves it shown, at 148 it covers 2 and hides it; a horizontal bar allows 2, so 148
    // shows and 147 hides.
    bool visibleAfter;
};

void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitterAdjustTest : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(SplitterAdjustTest, PaneFollowsItsFlags) {
    const AdjustCase& c = GetParam();
    TestServices services;
    SplitterWindow window(QSize(400, 400));
    const QRect barRect = c.vertical ? QRect(200, 0, 5, 400) : QRect(0, 200, 400, 5);
    auto* bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), barRect);
    auto* pane = window.Add(new QWidget, QStringLiteral("Pane"), c.pane);
    // Done before opening, so the pane counts as hidden in its own right and is not shown again
    // when space returns.
    pane->setVisible(!c.hiddenAtStart);
    bar->DisableLiveDrag = true;
    // The stops are at 11 and 389, outside all positions in the table, so no move here is cut
    // short.
    bar->MinLimit = 10;
    bar->MaxLimit = 390;
    bar->MinLimitOffset = 1;
    bar->MaxLimitOffset = 1;
    bar->StopAtMinOffset = true;
    bar->StopAtMaxOffset = true;
    // Attaching by hand takes in panes that do not touch the bar, such as one ending at 150.
    QObject::connect(bar, &SmartSplitter::Open, bar, [bar, pane] { bar->attach(pane); });
    ASSERT_TRUE(window.ShowActive());
    // Flags can be set only once the pane is attached, so after opening; on an unattached control
    // the setters do nothing. Centring comes last, because it switches resizing off and would
    // itself be undone by a later request to resize.
    bar->setAttachedControlShouldMove(pane, c.move);
    bar->setAttachedControlShouldResize(pane, c.resize);
    if (c.center)
        bar->setAttachedControlShouldCenter(pane, true);
    for (const int position : c.positions)
        bar->setPosition(position);
    EXPECT_EQ(window.RectOf(pane), c.paneAfter);
    // Asks whether the pane itself was hidden, independent of the state of its window.
    EXPECT_EQ(!pane->isHidden(), c.visibleAfter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SplitterAdjustTest,
    ::testing::Values(
        AdjustCase{"BehindResizeGrowsByTheDistance", true, {0, 0, 200, 400}, false, true, false, false, {230},
                   {0, 0, 230, 400}, true},
        AdjustCase{"InFrontMoveAndResizeKeepsItsFarEdge", true, {205, 0, 195, 400}, true, true, false, false, {230},
                   {235, 0, 165, 400}, true},
        AdjustCase{"InFrontResizeOnlyKeepsItsNearEdge", true, {205, 0, 195, 400}, false, true, false, false, {230},
                   {205, 0, 165, 400}, true},
        AdjustCase{"HorizontalBehindResizeGrows", false, {0, 0, 400, 200}, false, true, false, false, {170},
                   {0, 0, 400, 170}, true},
        // Centred between MinLimit + thickness and the bar: 12.5 + 110 - 25, fraction dropped.
        AdjustCase{"BehindCentredInItsSpace", true, {0, 0, 50, 400}, false, false, true, false, {230},
                   {97, 0, 50, 400}, true},
        AdjustCase{"InFrontCentredInItsSpace", true, {300, 0, 50, 400}, true, true, true, false, {230},
                   {287, 0, 50, 400}, true},
        AdjustCase{"FixedBehindHiddenPastToleranceOne", true, {100, 0, 50, 400}, false, false, false, false, {148},
                   {100, 0, 50, 400}, false},
        AdjustCase{"FixedBehindShownWithinToleranceOne", true, {100, 0, 50, 400}, false, false, false, false, {149},
                   {100, 0, 50, 400}, true},
        AdjustCase{"FixedBehindHiddenPastToleranceTwo", false, {0, 100, 400, 50}, false, false, false, false, {147},
                   {0, 100, 400, 50}, false},
        AdjustCase{"FixedBehindShownWithinToleranceTwo", false, {0, 100, 400, 50}, false, false, false, false, {148},
                   {0, 100, 400, 50}, true},
        // Squeezed past nothing and back: the pane returns whole and shown.
        AdjustCase{"SqueezedPaneComesBackWhole", true, {205, 0, 100, 400}, false, true, false, false, {340, 200},
                   {205, 0, 100, 400}, true},
        AdjustCase{"SqueezedPaneHiddenBelowOnePixel", true, {205, 0, 100, 400}, false, true, false, false, {340},
                   {205, 0, -40, 400}, false},
        AdjustCase{"NormallyHiddenStaysHidden", true, {205, 0, 100, 400}, false, true, false, true, {340, 200},
                   {205, 0, 100, 400}, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(SplitterMovedTest, WithoutLiveDragMovedComesOnceAtTheReleaseAndThePanesFollowThen) {
    Bench bench([](SmartSplitter* bar) {
        bar->MinLimitOffset = 20;
        bar->MaxLimitOffset = 20;
    });
    ASSERT_TRUE(bench.window.ShowActive());
    QSignalSpy moved(bench.bar, &SmartSplitter::Moved);
    // Overwritten at each drag step. It starts out as an empty rectangle, so the comparison below
    // also fails if MouseDrag never came.
    QRect leftDuringDrag;
    QObject::connect(bench.bar, &SmartSplitter::MouseDrag, bench.bar,
                     [&] { leftDuringDrag = bench.window.RectOf(bench.left); });
    Drag(bench.bar, QPoint(2, 100), {10, 30});
    ASSERT_EQ(moved.count(), 1);
    // The whole distance from press to release, not the last step of 20.
    EXPECT_EQ(moved.at(0).at(0).toInt(), 30);
    EXPECT_EQ(leftDuringDrag, QRect(0, 0, 200, 300));
    EXPECT_EQ(bench.window.RectOf(bench.left), QRect(0, 0, 230, 300));
    EXPECT_EQ(bench.window.RectOf(bench.right), QRect(235, 0, 165, 300));

    moved.clear();
    // A press and release without any movement still reports, with a distance of 0.
    Drag(bench.bar, QPoint(2, 100), {});
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 0);

    // A programmatic move lays the panes out at once and reports nothing.
    moved.clear();
    bench.bar->setPosition(210);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(bench.window.RectOf(bench.left), QRect(0, 0, 210, 300));
}

TEST(SplitterMovedTest, WithLiveDragEveryStepReportsItsClampedDistance) {
    Bench bench([](SmartSplitter* bar) {
        // Overrides the bench, which switches live dragging off.
        bar->DisableLiveDrag = false;
        bar->MinLimitOffset = 20;
        bar->MaxLimitOffset = 20;
        bar->StopAtMaxOffset = true;
    });
    ASSERT_TRUE(bench.window.ShowActive());
    QSignalSpy moved(bench.bar, &SmartSplitter::Moved);
    // The right pane ends at 400, so the maximum stop is at 380.
    Drag(bench.bar, QPoint(2, 100), {10, 30, 500});
    ASSERT_EQ(moved.count(), 3);
    // Each signal carries the distance since the one before, not since the press: 10, then 30 - 10
    // = 20, then from 230 to the stop at 380, which is 150 of the much longer way the mouse went.
    EXPECT_EQ(moved.at(0).at(0).toInt(), 10);
    EXPECT_EQ(moved.at(1).at(0).toInt(), 20);
    EXPECT_EQ(moved.at(2).at(0).toInt(), 150);
    EXPECT_EQ(bench.bar->position(), 380);
    EXPECT_EQ(bench.window.RectOf(bench.left), QRect(0, 0, 380, 300));
}

TEST(SplitterMovedTest, CollapsedBarStaysCollapsedThroughWindowResizes) {
    Bench bench([](SmartSplitter* bar) {
        bar->MinLimit = 100;
        bar->MinLimitOffset = 40;
    });
    ASSERT_TRUE(bench.window.ShowActive());
    // Aims at 110, which is less than half the offset from the limit, so the bar collapses to 100.
    Drag(bench.bar, QPoint(2, 100), {-90});
    ASSERT_TRUE(bench.bar->AtMinLimit());
    // Goes wider, narrower and wider again, so that a bar scaled in proportion to the window would
    // be seen to drift.
    for (const int width : {520, 360, 450}) {
        bench.window.resize(width, bench.window.height());
        ASSERT_TRUE(WaitFor([&] { return bench.window.Content()->width() == width; }, 5000));
        EXPECT_EQ(bench.bar->position(), 100) << width;
        EXPECT_TRUE(bench.bar->AtMinLimit()) << width;
    }
    // The pane kept the width of the collapsed position through all three sizes.
    EXPECT_EQ(bench.window.RectOf(bench.left), QRect(0, 0, 100, 300));
}

TEST(SplitterMovedTest, ConcealedBarDeclinesThePress) {
    Bench bench;
    ASSERT_TRUE(bench.window.ShowActive());
    bench.bar->setConceal(true);
    // Counts presses the bar accepted. None may come, since a press taken by a concealed bar would
    // start a drag.
    QSignalSpy pressed(bench.bar, &SmartSplitter::MouseDown);
    QSignalSpy moved(bench.bar, &SmartSplitter::Moved);
    Drag(bench.bar, QPoint(2, 100), {30});
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(bench.bar->position(), 200);
}

} // namespace
