/*
 * Builds the handler that a pane's GetCursor calls with a tool mode and the button's state; a null
 * answer leaves the choice to the pane.
 */
#include "FXToolCursors.h"

#include "model/resources/FXCursors.h"

#include <algorithm>

FXPicturePane::CursorHandler FXToolCursors::ForPane(const FXPicturePane& pane, FXCursors& cursors,
                                                    bool annotating) {
    // The pane and the cursors are held by reference, so both must outlive the handler.
    return [&pane, &cursors, annotating](int mode, bool mouseDown) -> const QCursor* {
        if (mode == FXPicturePane::Pan)
            return cursors.Get(mouseDown ? FXCursor::GrabCursor : FXCursor::PanCursor);
        if (!annotating)
            return nullptr;
        switch (mode) {
        case FXPicturePane::Pencil:
            return cursors.Get(FXCursor::PencilCursor);
        case FXPicturePane::Text:
            return cursors.Get(FXCursor::TextCursor);
        case FXPicturePane::Whiteout:
            return cursors.Get(FXCursor::WhiteoutCursor);
        case FXPicturePane::Eraser:
            return cursors.Get(FXCursor::EraseCursor);
        case FXPicturePane::CustomStamp: {
            // Numbers outside 1 to 5 take the nearest end: 7 becomes 5, four past Stamp1Cursor.
            const int stamp = std::clamp(pane.PasteNum(), 1, 5) - 1;
            return cursors.Get(FXCursor(int(FXCursor::Stamp1Cursor) + stamp));
        }
        default:
            return nullptr;
        }
    };
}
