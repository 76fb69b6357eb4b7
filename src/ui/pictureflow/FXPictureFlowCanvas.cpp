/*
 * Hands painting, left-button clicks and drops on to the strip, whose reference is all it keeps,
 * so the strip must outlive every event delivered here.
 */
#include "FXPictureFlowCanvas.h"

#include "FXPictureFlow.h"

#include <QMouseEvent>
#include <QPainter>

FXPictureFlowCanvas::FXPictureFlowCanvas(FXPictureFlow& strip) : QWidget(&strip), mStrip(strip) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void FXPictureFlowCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    mStrip.PaintCanvas(painter);
}

void FXPictureFlowCanvas::mousePressEvent(QMouseEvent* event) {
    // Choosing happens on the release; accepting the press brings it here.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void FXPictureFlowCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        mStrip.ChooseAt(event->position().toPoint());
}

// Qt sends this in place of the second press, and the second release still follows, so ChooseAt
// runs once more after DoubleClick has been emitted.
void FXPictureFlowCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit mStrip.DoubleClick(event->position().toPoint().x(), event->position().toPoint().y());
}

void FXPictureFlowCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt delivers no drop here, so dropEvent runs only for drags let in at
    // this point.
    if (mStrip.Accepts(event->mimeData()))
        event->acceptProposedAction();
}

void FXPictureFlowCanvas::dropEvent(QDropEvent* event) {
    if (!mStrip.Accepts(event->mimeData()))
        return;
    event->acceptProposedAction();
    mStrip.Drop(event->mimeData());
}
