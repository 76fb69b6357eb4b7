#pragma once

#include "model/annotate/FXAnnotationTool.h"

#include <memory>

// What an annotation palette asks of the window it serves: the tool of that window's page pane,
// and word when the palette closes. For a stamp the palette sets the number, then the mode,
// then the stamp, so that the cursor the mode asks for can follow the number.
class FXAnnotationPaletteOwner {
public:
    // The pane's tool modes that a palette chooses.
    enum Mode { kPan = 1, kPencil = 3, kText = 4, kWhiteout = 5, kEraser = 6, kStamp = 7, kDateStamp = 8 };

    virtual void SetMode(int mode) = 0;
    // The custom stamp's number, 1 to 5, which picks its cursor.
    virtual void SetPasteNum(int number) = 0;
    virtual void SetPasteTool(const std::shared_ptr<FXAnnotationTool>& tool) = 0;
    // Once, after the palette has put the pane back to pan; the palette is gone right after.
    virtual void AnnotationPaletteClosed() = 0;

protected:
    ~FXAnnotationPaletteOwner() = default;
};
