/*
 * Checks that choosing a tool gives the pane the cursor that the resources hold for it. The
 * cursors are made from the test's resource folder first, a handler built from them goes to the
 * pane, and a page wider than the pane is painted so that there is something to pan.
 */
#include "PaneTestSupport.h"

#include "model/resources/FXCursors.h"
#include "ui/pageview/FXToolCursors.h"

#include <gtest/gtest.h>

// The pane shows the tool's cursor over a page; the pan hand only while there is something to move.
TEST(ToolCursors, PaneShowsEachToolsCursorFromTheResources) {
    FXCursors cursors;
    cursors.Make(QStringLiteral(NV_TEST_BINARY_DIR "/Resources"));
    auto pane = ShownPane(300, 300);
    pane->SetCursorHandler(FXToolCursors::ForPane(*pane, cursors, true));
    pane->SetImage(FaxPage(400, 300, 72, 72));
    pane->SetScale(1);
    PaintOnce(*pane);

    const struct {
        int mode;
        int pasteNum;
        FXCursor cursor;
    } cases[] = {{FXPicturePane::Pan, 1, FXCursor::PanCursor},
                 {FXPicturePane::Pencil, 1, FXCursor::PencilCursor},
                 {FXPicturePane::Text, 1, FXCursor::TextCursor},
                 {FXPicturePane::Whiteout, 1, FXCursor::WhiteoutCursor},
                 {FXPicturePane::Eraser, 1, FXCursor::EraseCursor},
                 {FXPicturePane::CustomStamp, 4, FXCursor::Stamp4Cursor}};
    for (const auto& c : cases) {
        // The number is set before the mode, so CustomStamp is entered with 4 already in place.
        pane->SetPasteNum(c.pasteNum);
        pane->SetMode(c.mode);
        const QCursor* expected = cursors.Get(c.cursor);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(pane->cursor().shape(), expected->shape()) << c.mode;
        // Cursors made from pictures share the shape BitmapCursor, so the hot spot is compared as
        // well.
        if (expected->shape() == Qt::BitmapCursor) {
            EXPECT_EQ(pane->cursor().hotSpot(), expected->hotSpot()) << c.mode;
        }
    }

    // A page that fits leaves the pan tool with the arrow.
    pane->SetMode(FXPicturePane::Pan);
    // 400 x 300 at 0.25 is 100 x 75, which fits the 300 x 300 pane.
    pane->SetScale(0.25);
    PaintOnce(*pane);
    EXPECT_EQ(pane->cursor().shape(), Qt::ArrowCursor);
}
