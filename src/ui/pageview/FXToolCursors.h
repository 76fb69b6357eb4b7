#pragma once

#include "FXPicturePane.h"

class FXCursors;

// The owners' answers to a page pane's cursor question, from the tool cursor resources.
class FXToolCursors {
public:
    // Every tool, as the window that annotates answers: the stamp tools by the chosen stamp's
    // number (the date stamp has none). Panes that only show pages answer the pan tool alone.
    static FXPicturePane::CursorHandler ForPane(const FXPicturePane& pane, FXCursors& cursors,
                                                bool annotating);
};
