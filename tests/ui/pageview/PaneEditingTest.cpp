#include "PaneTestSupport.h"

#include "ui/pageview/FXPicturePaneEditor.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 72 dpi page shown at scale 1: layer pixels are page pixels.
std::unique_ptr<FXPicturePane> EditedPane(int mode) {
    auto pane = ShownPane(620, 700);
    pane->SetImage(FaxPage(400, 300, 72, 72));
    pane->SetScale(1);
    PaintOnce(*pane);
    pane->SetMode(mode);
    return pane;
}

QPoint OnPage(const FXPicturePane& pane, QPoint point) {
    return pane.TopLeftOffset() + point;
}

struct PenCase {
    const char* name;
    int mode;
    int side;
    QRgb colour;
};

void PrintTo(const PenCase& c, std::ostream* out) {
    *out << c.name;
}

class PaneMarks : public ::testing::TestWithParam<PenCase> {};

} // namespace

TEST_P(PaneMarks, AClickLeavesThePensSquareOnTheClick) {
    const PenCase c = GetParam();
    auto pane = EditedPane(FXPicturePane::Pencil);
    // Something for the eraser to take away.
    Drag(*pane, OnPage(*pane, {150, 150}), OnPage(*pane, {250, 150}));
    pane->SetMode(c.mode);
    Click(*pane, OnPage(*pane, {200, 150}));

    const QImage layer = pane->AnnotationLayer();
    const int h = c.side / 2;
    const QRect square(200 - h, 150 - h, c.side, c.side);
    EXPECT_EQ(CountColour(layer, square, c.colour), c.side * c.side) << c.name;
    if (c.mode == FXPicturePane::Eraser) {
        EXPECT_EQ(layer.pixel(200 - h - 1, 150), qRgb(0, 0, 0));
        EXPECT_EQ(layer.pixel(200 + h, 150), qRgb(0, 0, 0));
    } else {
        EXPECT_NE(layer.pixel(200 - h - 1, 160), c.colour);
    }
}

INSTANTIATE_TEST_SUITE_P(, PaneMarks,
                         ::testing::Values(PenCase{"pencil", FXPicturePane::Pencil, 2, qRgb(0, 0, 0)},
                                           PenCase{"whiteout", FXPicturePane::Whiteout, 10, WhiteoutColour},
                                           PenCase{"eraser", FXPicturePane::Eraser, 20, qRgb(255, 255, 255)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaneEditing, EraserTakesMarksButNeverThePage) {
    auto pane = EditedPane(FXPicturePane::Whiteout);
    Drag(*pane, OnPage(*pane, {20, 20}), OnPage(*pane, {100, 20})); // over the page's black bar
    EXPECT_EQ(pane->AnnotatedImage().pixel(50, 20), WhiteoutColour);
    pane->SetMode(FXPicturePane::Eraser);
    Drag(*pane, OnPage(*pane, {10, 20}), OnPage(*pane, {110, 20}));
    const QImage merged = pane->AnnotatedImage();
    EXPECT_EQ(merged.pixel(50, 20), qRgb(0, 0, 0));
    EXPECT_EQ(merged.pixel(200, 200), qRgb(255, 255, 255));
}

// The owner hears of every change of the marks the user makes, once per gesture, so that it
// counts as an edit of its document; a gesture that marks nothing changes nothing.
TEST(PaneEditing, EveryChangeOfTheMarksTellsTheOwnerOnce) {
    QImage stamp(30, 20, QImage::Format_RGB32);
    stamp.fill(Qt::white);
    stamp.setPixel(0, 0, qRgb(0, 0, 0));
    const auto drag = [](FXPicturePane& pane, FXPicturePaneEditor&) {
        Drag(pane, OnPage(pane, {50, 50}), OnPage(pane, {150, 90}));
    };
    const auto click = [](FXPicturePane& pane, FXPicturePaneEditor&) {
        Click(pane, OnPage(pane, {60, 60}));
    };
    const auto type = [](const QString& text, Qt::Key end) {
        return [text, end](FXPicturePane& pane, FXPicturePaneEditor& editor) {
            Click(pane, OnPage(pane, {60, 60}));
            QTest::keyClicks(&editor, text);
            QTest::keyClick(&editor, end);
        };
    };
    const struct {
        const char* name;
        int mode;
        QImage tool;
        std::function<void(FXPicturePane&, FXPicturePaneEditor&)> gesture;
        int edits;
    } cases[] = {
        {"pencil stroke", FXPicturePane::Pencil, {}, drag, 1},
        {"whiteout click", FXPicturePane::Whiteout, {}, click, 1},
        {"eraser stroke", FXPicturePane::Eraser, {}, drag, 1},
        {"stamp", FXPicturePane::CustomStamp, stamp, click, 1},
        {"date stamp", FXPicturePane::DateStamp, stamp, drag, 1},
        {"stamp without a picture", FXPicturePane::CustomStamp, {}, click, 0},
        {"text", FXPicturePane::Text, {}, type(QStringLiteral("Paid"), Qt::Key_Enter), 1},
        {"text left empty", FXPicturePane::Text, {}, type({}, Qt::Key_Enter), 0},
        {"text discarded", FXPicturePane::Text, {}, type(QStringLiteral("gone"), Qt::Key_Escape), 0},
        {"stroke and its undo",
         FXPicturePane::Pencil,
         {},
         [&](FXPicturePane& pane, FXPicturePaneEditor& editor) {
             drag(pane, editor);
             pane.PerformUndo();
         },
         2},
        {"undo without a mark",
         FXPicturePane::Pencil,
         {},
         [](FXPicturePane& pane, FXPicturePaneEditor&) { pane.PerformUndo(); },
         0},
        {"pan", FXPicturePane::Pan, {}, drag, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pane = EditedPane(c.mode);
        FXPicturePaneEditor editor(pane.get());
        pane->SetEditor(&editor);
        pane->SetPasteTool(c.tool);
        const QSignalSpy edits(pane.get(), &FXPicturePane::Edited);
        c.gesture(*pane, editor);
        EXPECT_EQ(edits.count(), c.edits);
    }
}

TEST(PaneEditing, UndoTogglesAndNeverOutlivesThePage) {
    const std::function<void(FXPicturePane&)> pageChanges[] = {
        [](FXPicturePane& pane) { pane.SetImage(FaxPage(400, 300, 72, 72)); },
        [](FXPicturePane& pane) { pane.SetContent(FaxPage(400, 300, 72, 72), QImage()); },
        [](FXPicturePane& pane) { pane.SetAnnotationLayer(QImage()); },
        [](FXPicturePane& pane) { pane.RotateRight(); },
    };
    int n = 0;
    for (const auto& change : pageChanges) {
        auto pane = EditedPane(FXPicturePane::Pencil);
        Drag(*pane, OnPage(*pane, {10, 100}), OnPage(*pane, {60, 100}));
        const QImage first = pane->AnnotationLayer();
        Drag(*pane, OnPage(*pane, {10, 200}), OnPage(*pane, {60, 200}));
        const QImage both = pane->AnnotationLayer();
        ASSERT_TRUE(pane->HaveUndo());
        pane->PerformUndo();
        EXPECT_EQ(pane->AnnotationLayer(), first) << n;
        pane->PerformUndo();
        EXPECT_EQ(pane->AnnotationLayer(), both) << n;

        change(*pane);
        PaintOnce(*pane);
        EXPECT_FALSE(pane->HaveUndo()) << n;
        const QImage after = pane->AnnotationLayer();
        pane->PerformUndo();
        EXPECT_EQ(pane->AnnotationLayer(), after) << n;
        ++n;
    }
}

TEST(PaneEditing, MergedPageKeepsMarksWhereTheyWereDrawnAtAQuarterTurnAndHalfSize) {
    auto pane = ShownPane(620, 700);
    pane->SetImage(FaxPage(400, 200, 72, 72));
    pane->SetScale(0.5);
    pane->RotateRight();
    PaintOnce(*pane);
    ASSERT_EQ(pane->TransformedImage().size(), QSize(100, 200));
    pane->SetMode(FXPicturePane::Whiteout);
    // Shown at (80, 30) of the turned page: page point (60, 180) at full size.
    Click(*pane, OnPage(*pane, {80, 30}));

    const QImage merged = pane->AnnotatedImage();
    ASSERT_EQ(merged.size(), QSize(400, 200));
    EXPECT_EQ(MarkedArea(pane->AnnotationLayer()).size(), QSize(10, 10));
    const QRect marked = MarkedArea(pane->AnnotationLayer().scaled(400, 200));
    EXPECT_EQ(merged.pixel(marked.center()), WhiteoutColour);
    EXPECT_NEAR(marked.center().x(), 60, 2);
    EXPECT_NEAR(marked.center().y(), 200 - 2 * 80, 2);
}

TEST(PaneEditing, ZoomingOutAndInKeepsTheMarksAsDrawn) {
    auto pane = EditedPane(FXPicturePane::Pencil);
    Drag(*pane, OnPage(*pane, {30, 60}), OnPage(*pane, {330, 260}));
    const QImage layer = pane->AnnotationLayer();
    const QImage merged = pane->AnnotatedImage();
    for (double scale : {0.25, 0.33, 1.0}) {
        pane->SetScale(scale);
        PaintOnce(*pane);
    }
    pane->RotateLeft();
    PaintOnce(*pane);
    EXPECT_EQ(pane->AnnotationLayer(), layer);
    EXPECT_EQ(pane->AnnotatedImage(), merged);
}

TEST(PaneEditing, AGestureBeforeTheFirstPaintMarksThePageItIsAboutToSee) {
    auto pane = ShownPane(620, 700);
    pane->SetScale(1);
    pane->SetMode(FXPicturePane::Pencil);
    pane->SetImage(FaxPage(400, 300, 72, 72));
    Click(*pane, pane->rect().center());
    EXPECT_EQ(MarkedArea(pane->AnnotationLayer()).size(), QSize(2, 2));
}

TEST(PaneEditing, APanModeDoubleClickRaisesDoubleClickOnceAndAContextualClickItsTrigger) {
    auto pane = EditedPane(FXPicturePane::Pan);
    QSignalSpy doubleClicks(pane.get(), &FXPicturePane::DoubleClick);
    QSignalSpy contextual(pane.get(), &FXPicturePane::ContextualTrigger);
    // Through the window, as the platform delivers it: press, release, then the double click.
    QTest::mouseDClick(pane->windowHandle(), Qt::LeftButton, {}, {300, 300});
    EXPECT_EQ(doubleClicks.count(), 1);
    QTest::mouseClick(pane.get(), Qt::RightButton, {}, {300, 300});
    EXPECT_EQ(contextual.count(), 1);
    EXPECT_EQ(doubleClicks.count(), 1);
}

TEST(PaneEditing, StampLandsWithItsTopLeftAtTheRelease) {
    auto pane = EditedPane(FXPicturePane::CustomStamp);
    Click(*pane, OnPage(*pane, {50, 50}));
    EXPECT_TRUE(pane->AnnotationLayer().isNull()); // no stamp chosen
    QImage stamp(30, 20, QImage::Format_RGB32);
    stamp.fill(Qt::white);
    stamp.setPixel(0, 0, qRgb(200, 0, 0));
    stamp.setPixel(29, 19, qRgb(200, 0, 0));
    pane->SetPasteTool(stamp);
    Drag(*pane, OnPage(*pane, {50, 50}), OnPage(*pane, {100, 120}));
    EXPECT_EQ(MarkedArea(pane->AnnotationLayer()), QRect(100, 120, 30, 20));
}

TEST(PaneEditing, AStampReleasedNearAnEdgeStandsWholeOnThePage) {
    struct Case {
        QPoint release;
        QPoint lands;
    };
    // The page is 400 x 300, the stamp 30 x 20.
    for (const Case& c :
         {Case{{390, 100}, {370, 100}}, Case{{100, 295}, {100, 280}}, Case{{395, 299}, {370, 280}}}) {
        SCOPED_TRACE(c.release.x() * 1000 + c.release.y());
        auto pane = EditedPane(FXPicturePane::DateStamp);
        QImage stamp(30, 20, QImage::Format_RGB32);
        stamp.fill(Qt::white);
        stamp.setPixel(0, 0, qRgb(0, 0, 0));
        stamp.setPixel(29, 19, qRgb(0, 0, 0));
        pane->SetPasteTool(stamp);
        Drag(*pane, OnPage(*pane, {50, 50}), OnPage(*pane, c.release));
        EXPECT_EQ(MarkedArea(pane->AnnotationLayer()), QRect(c.lands, stamp.size()));
        EXPECT_EQ(MarkedArea(pane->AnnotatedImage()).bottomRight(), QPoint(c.lands + QPoint(29, 19)));
    }
}

TEST(PaneText, ATextRunningPastTheRightEdgeMovesInWhole) {
    const auto typed = [](QPoint at) {
        auto pane = EditedPane(FXPicturePane::Text);
        FXPicturePaneEditor editor(pane.get());
        pane->SetEditor(&editor);
        Click(*pane, OnPage(*pane, at));
        QTest::keyClicks(&editor, QStringLiteral("Received 1 Jan 2027"));
        QTest::keyClick(&editor, Qt::Key_Enter);
        return pane->AnnotationLayer();
    };
    const QRect whole = MarkedArea(typed({100, 100}));
    const QImage layer = typed({380, 100});
    const QRect moved = MarkedArea(layer);
    EXPECT_EQ(moved.size(), whole.size());
    EXPECT_LE(moved.right(), 399);
    EXPECT_EQ(moved.top(), whole.top());
    EXPECT_EQ(layer.copy(moved), typed({100, 100}).copy(whole));
}

TEST(PaneText, EditorGrowsWithItsTextEnterDrawsItAndEscapeDiscardsIt) {
    auto pane = EditedPane(FXPicturePane::Text);
    FXPicturePaneEditor editor(pane.get());
    pane->SetEditor(&editor);
    const QPoint click = OnPage(*pane, {100, 100});
    Click(*pane, click);
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.size(), QSize(20, 22));

    QTest::keyClicks(&editor, QStringLiteral("Fax"));
    const QSize oneLine = editor.size();
    EXPECT_GT(oneLine.width(), 20);
    QTest::keyClicks(&editor, QStringLiteral("WWWW"));
    EXPECT_GT(editor.width(), oneLine.width());
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.size(), oneLine);        // sized from the text, not from the key
    QTest::keyClick(&editor, Qt::Key_Return); // a new line, counted while still empty
    EXPECT_GT(editor.height(), oneLine.height());
    QTest::keyClicks(&editor, QStringLiteral("ok"));
    QTest::keyClick(&editor, Qt::Key_Enter);

    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(editor.toPlainText().isEmpty());
    EXPECT_TRUE(pane->HaveUndo());
    const QImage layer = pane->AnnotationLayer();
    const QRect text = MarkedArea(layer);
    EXPECT_NEAR(text.left(), 100, 3);
    EXPECT_LT(text.top(), 103);
    EXPECT_GT(text.bottom(), 110); // two lines
    EXPECT_EQ(CountColour(layer, text, qRgb(0, 0, 0)) + CountColour(layer, text, qRgb(255, 255, 255)),
              text.width() * text.height()); // black and white only

    Click(*pane, OnPage(*pane, {100, 200}));
    QTest::keyClicks(&editor, QStringLiteral("gone"));
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(pane->AnnotationLayer(), layer);
}
