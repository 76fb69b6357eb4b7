#include "ViewerFixture.h"
#include "rpc/FXSessionContext.h"

#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"

#include <QTest>
#include <QToolButton>

namespace {

// A viewer on one page of 72 dpi (a pixel a point) whose width the test sets once the pane has
// its size, so that fit width gives the magnification the test wants.
class ViewerZoom : public ViewerTest {
protected:
    void OpenOnPage(double fitWidthScale, int height = 40) {
        viewer.show();
        // A page that overhangs the pane by an odd number of pixels reaches its far edge only
        // to within a pixel; an even pane keeps the overhangs here even.
        const QSize pane = viewer.ViewPane()->size();
        viewer.resize(viewer.size() + QSize(pane.width() % 2, pane.height() % 2));
        ASSERT_TRUE(WaitFor(
            [&] { return viewer.ViewPane()->width() % 2 == 0 && viewer.ViewPane()->height() % 2 == 0; },
            5000));
        const int room = viewer.ViewPane()->width() - 10;
        const int width = int(room / fitWidthScale + 0.5);
        attachment->SetRenderedFile(WriteTiff(QStringLiteral("page.tif"), 1, width, height, 72, 72));
        attachment->SetPageCount(1);
        Open(viewer);
        ASSERT_FALSE(viewer.ViewPane()->Image().isNull());
    }

    void Choose(int row) {
        viewer.ViewerZoomPopup()->SetSelectedRow(row);
        viewer.ViewerZoomPopup_Action();
    }

    int Row() const { return viewer.ViewerZoomPopup()->SelectedRow(); }

    std::shared_ptr<FXAttachment> attachment = std::make_shared<FXAttachment>();
    FXViewerWindow viewer{FXSessionContext::Current(), attachment};
};

struct FitCase {
    const char* name;
    double fit;
    int zoomIn;
    int zoomOut;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class FitSteps : public ViewerZoom, public ::testing::WithParamInterface<FitCase> {};

} // namespace

// From a fit the buttons go to the fixed step next to the magnification in effect, strictly.
TEST_P(FitSteps, StepFromTheMagnificationInEffect) {
    const FitCase c = GetParam();
    OpenOnPage(c.fit);
    ASSERT_EQ(Row(), 1) << "the default zoom fits the width";
    EXPECT_NEAR(viewer.ViewPane()->ActualScale(), c.fit, 0.01);
    viewer.ViewerZoomIn_Action();
    EXPECT_EQ(Row(), c.zoomIn);
    Choose(1);
    viewer.ViewerZoomOut_Action();
    EXPECT_EQ(Row(), c.zoomOut);
    EXPECT_EQ(viewer.ViewerZoomIn()->isEnabled(), viewer.ViewPane()->ActualScale() < 2);
    EXPECT_EQ(viewer.ViewerZoomOut()->isEnabled(), viewer.ViewPane()->ActualScale() > 0.25);
}

INSTANTIATE_TEST_SUITE_P(, FitSteps,
                         ::testing::Values(FitCase{"Fit80", 0.8, 6, 5}, FitCase{"Fit100", 1, 7, 5},
                                           FitCase{"Fit25", 0.25, 5, 1}, FitCase{"Fit250", 2.5, 1, 9},
                                           FitCase{"Fit20", 0.2, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerZoom, FixedStepsStopAtTheirEndsAndTheButtonsFollowAtOnce) {
    OpenOnPage(0.8);
    Choose(8);
    EXPECT_EQ(viewer.ViewPane()->Scale(), 1.5);
    viewer.ViewerZoomIn_Action();
    EXPECT_EQ(Row(), 9);
    EXPECT_FALSE(viewer.ViewerZoomIn()->isEnabled());
    EXPECT_TRUE(viewer.ViewerZoomOut()->isEnabled());
    viewer.ViewerZoomIn_Action();
    EXPECT_EQ(Row(), 9);
    Choose(5);
    viewer.ViewerZoomOut_Action();
    EXPECT_EQ(Row(), 4);
    EXPECT_EQ(viewer.ViewPane()->Scale(), 0.25);
    EXPECT_FALSE(viewer.ViewerZoomOut()->isEnabled());
    EXPECT_TRUE(viewer.ViewerZoomIn()->isEnabled());

    Choose(7);
    EXPECT_EQ(viewer.ViewerZoomPopup()->Caption(), QStringLiteral("ViewerZoom125%"));
    EXPECT_EQ(viewer.ViewPane()->Scale(), 1.25);
}

// An enabled zoom-out button acts from fit page as from the other fits.
TEST_F(ViewerZoom, ZoomOutFromFitPageGoesToTheStepBelow) {
    OpenOnPage(0.8);
    Choose(0);
    ASSERT_TRUE(viewer.ViewerZoomOut()->isEnabled());
    viewer.ViewerZoomOut_Action();
    EXPECT_EQ(Row(), 5);
}

TEST_F(ViewerZoom, QuarterTurnsComeBackAndLeaveTheZoomAlone) {
    OpenOnPage(0.8);
    for (int turn = 0; turn < 4; ++turn)
        viewer.ViewerRotateRight_Action();
    EXPECT_EQ(viewer.ViewPane()->Rotation(), 0);
    viewer.ViewerRotateLeft_Action();
    viewer.ViewerRotateRight_Action();
    EXPECT_EQ(viewer.ViewPane()->Rotation(), 0);
    viewer.ViewerRotate180_Action();
    EXPECT_EQ(viewer.ViewPane()->Rotation(), 180);
    EXPECT_EQ(Row(), 1);
}

TEST_F(ViewerZoom, ScrollKeysMoveThePageWithinItsEdges) {
    OpenOnPage(0.5, 2000);
    Choose(9);
    FXPicturePane* pane = viewer.ViewPane();
    QScrollBar* vertical = viewer.VerticalScrollBar();
    QScrollBar* horizontal = viewer.HorizontalScrollBar();
    // The bars take the new overhang when the pane next paints.
    ASSERT_TRUE(WaitFor([&] { return horizontal->maximum() > 10; }, 5000));
    ASSERT_GT(vertical->maximum(), vertical->pageStep());
    // Expected positions; kMax is the bar's maximum, kMax - n that less n, both read at the time.
    constexpr int kMax = 1 << 20;
    const int page = vertical->pageStep();
    const struct Step {
        Qt::Key key;
        int vertical;
        int horizontal;
    } steps[] = {
        {Qt::Key_Up, 0, 0},      {Qt::Key_Left, 0, 0},
        {Qt::Key_Down, 10, 0},   {Qt::Key_Right, 10, 10},
        {Qt::Key_Left, 10, 0},   {Qt::Key_PageDown, 10 + page, 0},
        {Qt::Key_End, kMax, 0},  {Qt::Key_PageDown, kMax, 0},
        {Qt::Key_Down, kMax, 0}, {Qt::Key_PageUp, kMax - page, 0},
        {Qt::Key_Home, 0, 0},
    };
    vertical->setValue(0);
    horizontal->setValue(0);
    for (const Step& step : steps) {
        QTest::keyClick(pane, step.key);
        const int expected =
            step.vertical >= kMax - page ? vertical->maximum() - (kMax - step.vertical) : step.vertical;
        EXPECT_EQ(vertical->value(), expected) << step.key;
        EXPECT_EQ(horizontal->value(), step.horizontal) << step.key;
    }
}
