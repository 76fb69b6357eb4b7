/*
 * Collects row rectangles, fits the widget around them and paints their frames; Pack follows the
 * appends, which neither resize nor repaint.
 */
#include "FXDragRectangle.h"

#include <QPainter>

FXDragRectangle::FXDragRectangle(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void FXDragRectangle::AppendRectangle(int left, int top, int width, int height) {
    mRectangles.append(QRect(left, top, width, height));
}

void FXDragRectangle::DeleteAllRectangles() {
    mRectangles.clear();
    update();
}

void FXDragRectangle::Pack(int& dx, int& dy) {
    dx = dy = 0;
    int right = 0;
    int bottom = 0;
    if (!mRectangles.isEmpty()) {
        const QRect& first = mRectangles.first();
        dx = first.left();
        dy = first.top();
        // QRect::right() would be one less: left 10, width 5 gives 15 here, not 14.
        right = first.left() + first.width();
        bottom = first.top() + first.height();
        for (const QRect& r : mRectangles) {
            dx = qMin(dx, r.left());
            dy = qMin(dy, r.top());
            right = qMax(right, r.left() + r.width());
            bottom = qMax(bottom, r.top() + r.height());
        }
        // The canvas moves by the opposite offset below, keeping the frames in place on screen.
        for (QRect& r : mRectangles)
            r.translate(-dx, -dy);
    }
    // Without rectangles the canvas keeps its position and takes zero size.
    setGeometry(x() + dx, y() + dy, right - dx, bottom - dy);
}

void FXDragRectangle::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QColor(0xBB, 0xBB, 0xBB));
    // A frame two pixels wide inside each row's bounds.
    for (const QRect& r : mRectangles) {
        // The pen adds a pixel: for width 20, 19 covers 0 to 19 and the inner 17 covers 1 to 18.
        painter.drawRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
        painter.drawRect(r.left() + 1, r.top() + 1, r.width() - 3, r.height() - 3);
    }
}
