/*
 * Checks which controls a SmartSplitter holds as attached and which flags they get, using real
 * windows with fixed geometry. Attaching happens when the window opens, so the tests place their
 * controls first, call ShowActive, and then read AttachmentOf, AttachedControls and the limits.
 * Covered are the touching distance, attaching by hand, tab pages, group boxes, and the loss of
 * the control that set a limit.
 */
#include "SplitterWindow.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// A control beside a vertical bar at (200, 50, 5, 250): is it attached when the bar opens?
struct NearbyCase {
    const char* name;
    QRect control;
    bool attached;
    // Compared only when the control is attached; in the rows that expect no attachment the value
    // has no effect.
    bool behind;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NearbyCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const NearbyCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitterNearbyTest : public ::testing::TestWithParam<NearbyCase> {};

TEST_P(SplitterNearbyTest, AttachesWhatTouchesTheBar) {
    const NearbyCase& c = GetParam();
    TestServices services;
    SplitterWindow window(QSize(400, 300));
    auto* bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(200, 50, 5, 250));
    auto* control = window.Add(new QWidget, QStringLiteral("Control"), c.control);
    ASSERT_TRUE(window.ShowActive());
    const auto attachment = bar->AttachmentOf(control);
    // Fatal on a mismatch, so the side is compared only after the attachment itself is as
    // expected.
    ASSERT_EQ(attachment.has_value(), c.attached);
    if (attachment) {
        EXPECT_EQ(attachment->behind, c.behind);
    }
}

// The bar covers x from 200 to 205 and starts at y 50. A gap of 4 pixels attaches and one of 5
// does not: 200 - 196 = 4 against 200 - 195 = 5, and 209 - 205 = 4 against 210 - 205 = 5. The same
// holds along the bar, where bottoms at 46 and 45 lie 4 and 5 above its top. The names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitterNearbyTest,
    ::testing::Values(NearbyCase{"FourPixelsBeforeTheBar", {0, 60, 196, 100}, true, true},
                      NearbyCase{"FivePixelsBeforeTheBar", {0, 60, 195, 100}, false, false},
                      NearbyCase{"FourPixelsAfterTheBar", {209, 60, 100, 100}, true, false},
                      NearbyCase{"FivePixelsAfterTheBar", {210, 60, 100, 100}, false, false},
                      NearbyCase{"EndsFivePixelsAboveTheBar", {0, 0, 200, 45}, false, false},
                      NearbyCase{"EndsFourPixelsAboveTheBar", {0, 0, 200, 46}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A bar between two trees that touch it, with only the left one attached. The Open handler keeps a
// pointer to this object, so a bench must not be copied or moved while its window lives.
struct AttachBench {
    AttachBench() : window(QSize(400, 300)) {
        bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(200, 0, 5, 300));
        // The window attaches by hand, so that nothing else is attached.
        QObject::connect(bar, &SmartSplitter::Open, bar, [this] { bar->attach(first); });
        // Assigned after the handler is connected, which works because the lambda reads the member
        // when Open fires. It does have to be set before ShowActive.
        first = window.Add(new QTreeView, QStringLiteral("First"), QRect(0, 0, 200, 300));
        other = window.Add(new QTreeView, QStringLiteral("Other"), QRect(205, 0, 195, 300));
    }

    TestServices services;
    SplitterWindow window;
    SmartSplitter* bar;
    QTreeView* first;
    QTreeView* other;
};

TEST(SplitterAttachTest, ControlsAttachedInTheOpenHandlerAreTheOnlyOnesAndTwiceIsOnce) {
    AttachBench bench;
    ASSERT_TRUE(bench.window.ShowActive());
    EXPECT_EQ(bench.bar->AttachedControls(), QList<QWidget*>{bench.first});
    // A snapshot taken while the flags are still those given by attaching. The setters below do
    // not reach into it, which is why it still says shouldResize at the end.
    const auto before = bench.bar->AttachmentOf(bench.first);
    // Centring and resizing exclude each other: switching one on switches the other off, in both
    // directions.
    bench.bar->setAttachedControlShouldCenter(bench.first, true);
    // Attaching a control again neither lists it twice nor resets its flags; shouldCenter is still
    // set afterwards.
    bench.bar->attach(bench.first);
    EXPECT_EQ(bench.bar->AttachedControls(), QList<QWidget*>{bench.first});
    EXPECT_TRUE(bench.bar->AttachmentOf(bench.first)->shouldCenter);
    EXPECT_FALSE(bench.bar->AttachmentOf(bench.first)->shouldResize);
    EXPECT_TRUE(before->shouldResize);
    bench.bar->setAttachedControlShouldResize(bench.first, true);
    EXPECT_FALSE(bench.bar->AttachmentOf(bench.first)->shouldCenter);
    // Nothing, the bar itself and a control not attached change nothing.
    bench.bar->attach(nullptr);
    bench.bar->attach(bench.bar);
    bench.bar->setAttachedControlShouldMove(bench.other, true);
    EXPECT_EQ(bench.bar->AttachedControls(), QList<QWidget*>{bench.first});
}

TEST(SplitterAttachTest, EqualLeftEdgeCountsAsAfterTheBar) {
    AttachBench bench;
    // Shares the left edge 200 with the bar and overlaps it, so neither side is plain from the
    // geometry. It is attached by hand below, as the bench's handler takes only the first tree.
    auto* level = bench.window.Add(new QWidget, QStringLiteral("Level"), QRect(200, 0, 100, 300));
    ASSERT_TRUE(bench.window.ShowActive());
    bench.bar->attach(level);
    const auto attachment = bench.bar->AttachmentOf(level);
    ASSERT_TRUE(attachment);
    EXPECT_FALSE(attachment->behind);
    EXPECT_TRUE(attachment->shouldMove);
    // Being after the bar, the control can serve as the far end on the maximum side, where nothing
    // else is attached.
    EXPECT_EQ(bench.bar->MaxAttachedControl(), level);
}

TEST(SplitterAttachTest, ControlOnAnotherTabPageIsLeftAlone) {
    TestServices services;
    SplitterWindow window(QSize(400, 300));
    auto* tabs = window.Add(new QTabWidget, QStringLiteral("Tabs"), QRect(0, 0, 400, 300));
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    tabs->addTab(page0, QStringLiteral("0"));
    tabs->addTab(page1, QStringLiteral("1"));
    auto* bar =
        window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(150, 0, 5, 200), FXLock::Left, page0);
    auto* samePage =
        window.Add(new QWidget, QStringLiteral("Same"), QRect(0, 0, 150, 200), FXLock::Left, page0);
    // By its numbers this would touch the bar, since 150 + 5 = 155, but the coordinates belong to
    // a different page. Comparing rectangles without comparing parents would attach it wrongly.
    auto* otherPage =
        window.Add(new QWidget, QStringLiteral("Other"), QRect(155, 0, 100, 200), FXLock::Left, page1);
    ASSERT_TRUE(window.ShowActive());
    EXPECT_EQ(bar->AttachedControls(), QList<QWidget*>{samePage});
    EXPECT_FALSE(bar->AttachmentOf(otherPage));
}

TEST(SplitterAttachTest, GroupBoxChildrenRideOnTheirBox) {
    TestServices services;
    SplitterWindow window(QSize(400, 300));
    auto* bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(200, 0, 5, 300));
    auto* before = window.Add(new QGroupBox, QStringLiteral("Before"), QRect(0, 0, 200, 300));
    // Within the box: one reaching to 4 pixels of its far edge, one ending further inside.
    auto* reaching =
        window.Add(new QTreeView, QStringLiteral("Reaching"), QRect(10, 20, 186, 100), FXLock::Left, before);
    auto* inside =
        window.Add(new QTreeView, QStringLiteral("Inside"), QRect(10, 140, 185, 100), FXLock::Left, before);
    auto* after = window.Add(new QGroupBox, QStringLiteral("After"), QRect(205, 0, 195, 300));
    auto* carried =
        window.Add(new QTreeView, QStringLiteral("Carried"), QRect(10, 20, 170, 100), FXLock::Left, after);
    ASSERT_TRUE(window.ShowActive());
    EXPECT_EQ(bar->AttachedControls(), (QList<QWidget*>{before, reaching, inside, after, carried}));
    EXPECT_TRUE(bar->AttachmentOf(reaching)->shouldResize);
    EXPECT_FALSE(bar->AttachmentOf(inside)->shouldResize);
    // The child is listed as attached, yet has neither flag: the box already moves it, and moving
    // it again would shift it twice.
    EXPECT_FALSE(bar->AttachmentOf(carried)->shouldMove);
    EXPECT_FALSE(bar->AttachmentOf(carried)->shouldResize);
    EXPECT_TRUE(bar->AttachmentOf(after)->shouldMove);
    // Dragging the bar carries the box, and the child with it, by 20 pixels.
    bar->setPosition(220);
    // The box moves from 205 to 225 and gives up 20 of its 195 pixels, so its right edge stays at
    // 400.
    EXPECT_EQ(window.RectOf(after), QRect(225, 0, 175, 300));
    // Unchanged, because the rectangle is measured inside the box that moved.
    EXPECT_EQ(window.RectOf(carried), QRect(10, 20, 170, 100));
    // Grows by the same 20 pixels as the box around it, from 186 to 206.
    EXPECT_EQ(window.RectOf(reaching), QRect(10, 20, 206, 100));
}

TEST(SplitterAttachTest, DetachedOrDeletedEndControlGivesWayToTheRest) {
    TestServices services;
    SplitterWindow window(QSize(400, 300));
    auto* bar = window.Add(new SmartSplitter, QStringLiteral("Bar"), QRect(200, 0, 5, 300));
    // Reaches furthest to the left, so it sets the minimum limit until it is detached; the control
    // below it starts at 50 and comes next.
    auto* far = window.Add(new QWidget, QStringLiteral("Far"), QRect(0, 0, 200, 100));
    auto* near = window.Add(new QWidget, QStringLiteral("Near"), QRect(50, 100, 150, 200));
    auto* front = window.Add(new QWidget, QStringLiteral("Front"), QRect(205, 0, 195, 300));
    bar->DisableLiveDrag = true;
    ASSERT_TRUE(window.ShowActive());
    ASSERT_EQ(bar->MinAttachedControl(), far);
    // The limit is the left edge of the end control less the bar's thickness: 0 - 5.
    EXPECT_EQ(bar->MinLimit, -5);

    bar->unAttach(far, false);
    EXPECT_EQ(bar->MinAttachedControl(), near);
    // The limit is read after behave(), when it has been worked out from the remaining control: 50
    // - 5 = 45.
    bar->behave();
    EXPECT_EQ(bar->MinLimit, 45);

    // The maximum side's control goes away while attached: the limit follows the window again.
    delete front;
    bar->behave();
    window.resize(window.width() + 40, window.height());
    // The new size reaches the content through the event loop, so the limits may be read only
    // after this wait.
    ASSERT_TRUE(WaitFor([&] { return window.Content()->width() == 440; }, 5000));
    EXPECT_EQ(bar->MaxAttachedControl(), nullptr);
    EXPECT_EQ(bar->AttachedControls(), QList<QWidget*>{near});
    // With no control left on this side, the limit is the content's width, 400 + 40.
    EXPECT_EQ(bar->MaxLimit, 440);
    // The bar goes from 200 to 220 and the remaining pane widens from 150 to 170, so the bar still
    // works after losing a pane.
    Drag(bar, QPoint(2, 100), {20});
    EXPECT_EQ(bar->position(), 220);
    EXPECT_EQ(window.RectOf(near), QRect(50, 100, 170, 200));
}

} // namespace
