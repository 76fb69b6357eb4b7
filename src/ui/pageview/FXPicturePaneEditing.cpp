// The page pane's tools: gestures become marks on the layer over the displayed page, stamps
// are placed, one gesture is one undo step, and the owner picks each tool's cursor.
#include "FXPicturePane.h"

#include "FXPicturePaneEditor.h"

#include <QMouseEvent>
#include <QPolygon>

namespace {

struct Pen {
    int width;
    QColor colour;
};

// Widths are in pixels of the displayed page, and DrawLine hands half of one to Segment: the
// eraser's 20 becomes squares reaching 10 to each side of the point. A mode that draws nothing
// would get the pencil's pen, so callers ask Draws first.
Pen PenOf(int mode) {
    switch (mode) {
    case FXPicturePane::Whiteout:
        return {10, QColor(255, 245, 239)};
    case FXPicturePane::Eraser:
        return {20, QColor(255, 255, 255)};
    default:
        return {2, QColor(0, 0, 0)};
    }
}

bool Draws(int mode) {
    return mode == FXPicturePane::Pencil || mode == FXPicturePane::Whiteout || mode == FXPicturePane::Eraser;
}

bool Stamps(int mode) {
    return mode == FXPicturePane::CustomStamp || mode == FXPicturePane::DateStamp;
}

// The squares of side 2h centred on both ends and the band between them, their convex hull.
QPolygon Segment(QPoint a, QPoint b, int h) {
    const int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
    // The direction of travel decides which six corners lie on the outline. From (0,0) to (10,5)
    // with h = 1 they are (-1,1), (-1,-1), (1,-1), (11,4), (11,6) and (9,6). Equal ends fall into
    // this first case and shrink to one square, so a click without movement still leaves a dot.
    if (x2 >= x1 && y2 >= y1)
        return QPolygon({{x1 - h, y1 + h},
                         {x1 - h, y1 - h},
                         {x1 + h, y1 - h},
                         {x2 + h, y2 - h},
                         {x2 + h, y2 + h},
                         {x2 - h, y2 + h}});
    if (x2 >= x1)
        return QPolygon({{x1 + h, y1 + h},
                         {x1 - h, y1 + h},
                         {x1 - h, y1 - h},
                         {x2 - h, y2 - h},
                         {x2 + h, y2 - h},
                         {x2 + h, y2 + h}});
    if (y2 >= y1)
        return QPolygon({{x1 - h, y1 - h},
                         {x1 + h, y1 - h},
                         {x1 + h, y1 + h},
                         {x2 + h, y2 + h},
                         {x2 - h, y2 + h},
                         {x2 - h, y2 - h}});
    return QPolygon({{x1 + h, y1 - h},
                     {x1 + h, y1 + h},
                     {x1 - h, y1 + h},
                     {x2 - h, y2 + h},
                     {x2 - h, y2 - h},
                     {x2 + h, y2 - h}});
}

} // namespace

int FXPicturePane::Mode() const {
    return mMode;
}

void FXPicturePane::SetMode(int mode) {
    mMode = mode;
    ApplyCursor(GetCursor(mode, false));
}

void FXPicturePane::SetPasteNum(int number) {
    mPasteNum = number;
}

int FXPicturePane::PasteNum() const {
    return mPasteNum;
}

void FXPicturePane::SetPasteTool(const QImage& stamp) {
    mPasteTool = stamp;
}

QImage FXPicturePane::AnnotationLayer() const {
    return mLayer.Layer();
}

void FXPicturePane::SetAnnotationLayer(const QImage& layer) {
    mLayer.SetLayer(layer);
    update();
}

QImage FXPicturePane::AnnotatedImage() const {
    if (mImage.isNull())
        return {};
    QImage merged = mLayer.Merge(mImage);
    // The page's resolution is set on the merged picture explicitly, so that it keeps the page's
    // physical size.
    merged.setDotsPerMeterX(mImage.dotsPerMeterX());
    merged.setDotsPerMeterY(mImage.dotsPerMeterY());
    return merged;
}

bool FXPicturePane::HaveUndo() const {
    return mLayer.HaveUndo();
}

void FXPicturePane::PerformUndo() {
    if (!mLayer.HaveUndo() || mLayer.IsEmpty())
        return;
    mLayer.PerformUndo();
    RedrawNow();
    emit Edited();
}

void FXPicturePane::SetCursorHandler(CursorHandler handler) {
    mCursorHandler = std::move(handler);
}

const QCursor* FXPicturePane::GetCursor(int mode, bool mouseDown) const {
    // Null tells ApplyCursor to restore the widget's default. A page that can't be panned or
    // zoomed shows no cursor promising it.
    if (mImage.isNull() || (mode == Pan && !Pannable()) || (mode == Zoom && !Zoomable()))
        return nullptr;
    const QCursor* cursor = mCursorHandler ? mCursorHandler(mode, mouseDown) : nullptr;
    if (!cursor && mode == Text) {
        // Static because callers get a pointer, which must stay valid after the return.
        static const QCursor beam(Qt::IBeamCursor);
        return &beam;
    }
    return cursor;
}

void FXPicturePane::ApplyCursor(const QCursor* cursor) {
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
}

QSize FXPicturePane::ShownSize() const {
    return mTransformed.size();
}

void FXPicturePane::DrawLine(QPoint from, QPoint to, int width, QColor colour) {
    if (mTransformed.isNull())
        return;
    // Mouse positions are relative to the widget, the layer's to the displayed page: with an
    // offset of (30,20), a point at (50,60) is marked at (20,40).
    const QPoint offset = TopLeftOffset();
    mLayer.FillPolygon(ShownSize(), mRotation, Segment(from - offset, to - offset, width / 2), colour);
    RedrawNow();
}

// True starts a gesture and leaves its position in mPrevious. False makes mousePressEvent ignore
// the event, and the refusing paths don't touch mPrevious, so a refused press starts no drag.
bool FXPicturePane::MouseDown(QPoint at, bool contextual) {
    if (mImage.isNull())
        return false;
    // A click before the first paint works on the page where it is about to be seen.
    if (mTransformed.isNull())
        PrepareImage();
    ValidateAnchor();
    // Open text is committed before the tool acts. DoneEditing takes the text's place from the
    // field's position, which StartEditing below changes for the next entry.
    if (mEditor && mEditor->isVisible())
        DoneEditing();
    if (mMode == Pan) {
        // Only pan mode treats the right button apart; in the other modes it works the tool as the
        // left one does.
        if (contextual) {
            emit ContextualTrigger();
            return false;
        }
        if (!Pannable())
            return false;
        mPrevious = at;
        ApplyCursor(GetCursor(Pan, true));
        return true;
    }
    if (mMode == Text)
        StartEditing(at);
    // Pressing only picks the stamp up: mPastePicture holds it while the button is down, and
    // MouseUp puts it on the layer where the button is released.
    if (Stamps(mMode) && !mPasteTool.isNull()) {
        mPastePicture = mPasteTool;
        mPrevious = at;
        RedrawNow();
    }
    mPrevious = at;
    return true;
}

void FXPicturePane::MouseDrag(QPoint at) {
    if (mMode == Pan) {
        // PanTo measures the movement from mPrevious, so that must still hold the last position
        // here.
        PanTo(at.x(), at.y());
    } else if (Draws(mMode)) {
        const Pen pen = PenOf(mMode);
        // Each segment starts where the one before ended, which keeps the stroke unbroken however
        // far apart the mouse events are.
        DrawLine(mPrevious, at, pen.width, pen.colour);
    } else if (Stamps(mMode)) {
        mPrevious = at;
        RedrawNow();
    }
    mPrevious = at;
}

void FXPicturePane::MouseUp(QPoint at) {
    ApplyCursor(mMode == Pan && !Pannable() ? nullptr : GetCursor(mMode, false));
    bool marked = false;
    if (Draws(mMode)) {
        const Pen pen = PenOf(mMode);
        DrawLine(mPrevious, at, pen.width, pen.colour);
        // DrawLine does nothing without a displayed page, so then there is no edit to report.
        marked = !mTransformed.isNull();
    } else if (Stamps(mMode) && !mPasteTool.isNull() && !mTransformed.isNull()) {
        mPastePicture = QImage();
        mLayer.Stamp(ShownSize(), mRotation, at - TopLeftOffset(), mPasteTool);
        RedrawNow();
        marked = true;
    }
    mLayer.EndGesture();
    // (-1,-1) means that no gesture is running: move and release events are dropped and Scroll
    // works again. It is set before Edited goes out, so a receiver finds the gesture finished.
    mPrevious = {-1, -1};
    // Once per gesture, however many segments it drew.
    if (marked)
        emit Edited();
}

void FXPicturePane::mousePressEvent(QMouseEvent* event) {
    const bool contextual = event->button() == Qt::RightButton;
    if (!MouseDown(event->position().toPoint(), contextual))
        event->ignore();
}

void FXPicturePane::mouseMoveEvent(QMouseEvent* event) {
    if (mPrevious != QPoint(-1, -1))
        MouseDrag(event->position().toPoint());
}

void FXPicturePane::mouseReleaseEvent(QMouseEvent* event) {
    if (mPrevious != QPoint(-1, -1))
        MouseUp(event->position().toPoint());
}

void FXPicturePane::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click comes only here: the other tools still take it as a
    // click; in pan mode it is the double click alone, raised once.
    const bool contextual = event->button() == Qt::RightButton;
    // A left double click in pan mode starts no drag, and the release after it finds no gesture to
    // end.
    if (mMode != Pan || contextual)
        mousePressEvent(event);
    if (!mImage.isNull() && !contextual)
        emit DoubleClick();
}
