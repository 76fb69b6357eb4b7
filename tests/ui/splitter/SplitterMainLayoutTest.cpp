/*
 * Plays through one realistic layout in which two bars work together: the horizontal bar is itself
 * a control attached to the vertical one. A single test drags both bars into their stops and then
 * makes the window taller. The steps build on each other, so each expected rectangle depends on
 * the moves before it.
 */
#include "SplitterWindow.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The main window's panes: folders above the preview on the left, the item list on the right,
// its two bars as the window lays them out.
struct MainLayout {
    MainLayout() : window(QSize(760, 476)) {
        folders = window.Add(new QTreeView, QStringLiteral("FolderList"), QRect(0, 88, 193, 180),
                             FXLock::Left | FXLock::Top | FXLock::Bottom);
        vertical = window.Add(new SmartSplitter, QStringLiteral("VerticalSplit"), QRect(193, 88, 5, 388),
                              FXLock::Top | FXLock::Bottom);
        // Runs from -1 to 194, one pixel past either side of the folders, and so reaches over the
        // edge of the vertical bar at 193.
        horizontal = window.Add(new SmartSplitter, QStringLiteral("HorizontalSplit"), QRect(-1, 268, 195, 5),
                                FXLock::Bottom);
        preview = window.Add(new QWidget, QStringLiteral("PreviewPane"), QRect(0, 273, 193, 203),
                             FXLock::Left | FXLock::Bottom);
        items = window.Add(new QTreeView, QStringLiteral("ItemList"), QRect(198, 88, 562, 388),
                           FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
        // Both bars stop at their offsets and do not collapse, and they lay out their panes at the
        // release.
        for (SmartSplitter* bar : {vertical, horizontal}) {
            bar->DisableLiveDrag = true;
            bar->StopAtMinOffset = true;
            bar->StopAtMaxOffset = true;
            bar->MinLimitOffset = 150;
        }
        // Set per bar because the sides differ: the item list keeps at least 500 pixels including
        // the bar, the preview side just 10.
        vertical->MaxLimitOffset = 500;
        horizontal->MaxLimitOffset = 10;
    }

    TestServices services;
    SplitterWindow window;
    QTreeView* folders;
    SmartSplitter* vertical;
    SmartSplitter* horizontal;
    QWidget* preview;
    QTreeView* items;
};

TEST(SplitterMainLayoutTest, BarsCarryTheirPanesWithinTheirStopsAndThroughResizes) {
    MainLayout main;
    ASSERT_TRUE(main.window.ShowActive());
    EXPECT_TRUE(main.vertical->IsVertical());
    EXPECT_FALSE(main.horizontal->IsVertical());
    EXPECT_EQ(main.vertical->AttachedControls(),
              (QList<QWidget*>{main.folders, main.horizontal, main.preview, main.items}));
    EXPECT_EQ(main.horizontal->AttachedControls(), (QList<QWidget*>{main.folders, main.preview}));
    // The farthest controls give the limits: the horizontal bar's left edge and the list's right.
    EXPECT_EQ(main.vertical->MinLimit, -6);
    EXPECT_EQ(main.vertical->MaxLimit, 760);
    // The same rule from top to bottom: 88 - 5 = 83, and the preview ends at 273 + 203 = 476.
    EXPECT_EQ(main.horizontal->MinLimit, 83);
    EXPECT_EQ(main.horizontal->MaxLimit, 476);

    QSignalSpy moved(main.vertical, &SmartSplitter::Moved);
    // The steps are distances from the press and do not add up: the bar ends 30 further on, at
    // 223.
    Drag(main.vertical, QPoint(2, 200), {10, 30});
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(main.window.RectOf(main.folders), QRect(0, 88, 223, 180));
    EXPECT_EQ(main.window.RectOf(main.horizontal), QRect(-1, 268, 225, 5));
    EXPECT_EQ(main.window.RectOf(main.preview), QRect(0, 273, 223, 203));
    // Moves by 30 and narrows by 30, so the right edge stays at 760.
    EXPECT_EQ(main.window.RectOf(main.items), QRect(228, 88, 532, 388));

    // Past the maximum stop, 500 before the list's far edge, the bar stops.
    Drag(main.vertical, QPoint(2, 200), {200});
    // The drag asks for 223 + 200 = 423, but the stop is at 760 - 500 = 260. Being stopped there
    // is not the same as being at the limit, which is 760.
    EXPECT_EQ(main.vertical->position(), 260);
    EXPECT_FALSE(main.vertical->AtMaxLimit());

    Drag(main.horizontal, QPoint(100, 2), {-200});
    // The drag asks for 268 - 200 = 68 and is held at the minimum limit plus the offset, 83 + 150
    // = 233. The folders keep 233 - 88 = 145 pixels of height, and the preview starts at 233 + 5 =
    // 238.
    EXPECT_EQ(main.horizontal->position(), 233);
    EXPECT_EQ(main.window.RectOf(main.folders), QRect(0, 88, 260, 145));
    EXPECT_EQ(main.window.RectOf(main.preview), QRect(0, 238, 260, 238));

    main.window.resize(main.window.width(), main.window.height() + 50);
    // The resize arrives through the event loop; checking before it has would read the old layout.
    ASSERT_TRUE(WaitFor([&] { return main.window.Content()->height() == 526; }, 5000));
    // The bar locked to the bottom went down with the preview; the limits followed.
    EXPECT_EQ(main.horizontal->position(), 283);
    EXPECT_EQ(main.horizontal->MaxLimit, 526);
    // The folders take up the 50 extra pixels, 145 + 50, while the preview keeps its height of 238
    // and moves down.
    EXPECT_EQ(main.window.RectOf(main.folders), QRect(0, 88, 260, 195));
    EXPECT_EQ(main.window.RectOf(main.preview), QRect(0, 288, 260, 238));
    EXPECT_EQ(main.window.RectOf(main.vertical), QRect(260, 88, 5, 438));
    EXPECT_EQ(main.window.RectOf(main.items), QRect(265, 88, 495, 438));
}

} // namespace
