/*
 * Draws the diagnostic marks of splitters into an off-screen image and copies the marked part onto
 * the widget when it paints. The image appears when clearP runs in debug mode, called from outside
 * or by a paint that finds a new size; marks made before that are dropped. The public mark methods
 * choose mPen, which the drawing helpers then use for lines and label backgrounds alike.
 * Coordinates are those of the window throughout, and the bounds of what was drawn limit how much
 * is copied.
 */
#include "CanvasSmartSplitterDebugger.h"

#include "FXSplitterGrip.h"
#include "FXSplitterWindow.h"
#include "SmartSplitter.h"
#include "base/AppServices.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

const QColor kGreen(0, 150, 0);
const QColor kBlue(0, 0, 150);
const QColor kRed(200, 0, 0);

QFont LabelFont() {
    QFont font;
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

} // namespace

CanvasSmartSplitterDebugger::CanvasSmartSplitterDebugger(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CanvasSmartSplitterDebugger::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The widget is fitted to its window on the first show alone. The label height is set here as
    // well and is 0 until then.
    if (mOpened)
        return;
    mOpened = true;
    FXSplitterWindow window(this);
    window.SetRect(this, QRect(QPoint(), window.Size()));
    raise();
    boxHeight = 11;
}

void CanvasSmartSplitterDebugger::paintEvent(QPaintEvent*) {
    if (debug && !p.isNull()) {
        const QRect drawn(minXdrawn, minYdrawn, maxXdrawn - minXdrawn, maxYdrawn - minYdrawn);
        QPainter painter(this);
        painter.drawImage(drawn.topLeft(), p, drawn);
    }
    // Compared after painting, so the old picture is still copied once before it is wiped. The
    // first paint counts as a change from 0 by 0, which creates the picture when debug is on.
    if (width() != lastWidth || height() != lastHeight)
        clearP();
    lastWidth = width();
    lastHeight = height();
}

// Tries to allocate the picture if there is none and reports whether it is still missing, which is
// also the result with debug off. The size is that of the primary screen, so resizing the window
// does not reallocate it. After a failed allocation later calls try again, but the alert appears
// once.
bool CanvasSmartSplitterDebugger::createP() {
    if (debug && p.isNull()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : this->size();
        p = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (!p.isNull()) {
            p.fill(Qt::transparent);
        } else if (!alreadyWarned) {
            alreadyWarned = true;
            AppServices::Alert(QStringLiteral("CanvasSmartSplitterDebugger can not be initialized.   "
                                              "Not enough available memory."));
        }
    }
    return p.isNull();
}

void CanvasSmartSplitterDebugger::clearP() {
    if (createP())
        return;
    QPainter painter(&p);
    // Painting a transparent colour in the normal mode would leave the old pixels as they are; the
    // Clear mode erases them.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(0, 0, width(), height(), Qt::transparent);
    // The bounds start inverted so that the first rectangle replaces them. In an 800 by 600
    // window, drawRect(100, 50, 200, 30) turns 800, 600, 0, 0 into 100, 50, 300, 80, and
    // paintEvent then copies 200 by 30 pixels. Lines and labels do not widen the bounds; they rely
    // on a rectangle around them.
    minXdrawn = width();
    minYdrawn = height();
    maxXdrawn = 0;
    maxYdrawn = 0;
}

QRect CanvasSmartSplitterDebugger::WindowRect(QWidget* control) const {
    return FXSplitterWindow(const_cast<CanvasSmartSplitterDebugger*>(this)).Rect(control);
}

void CanvasSmartSplitterDebugger::drawRect(int x, int y, int w, int h) {
    QPainter painter(&p);
    // The 2 by 2 pen lies inside the rectangle.
    painter.fillRect(x, y, w, 2, mPen);
    painter.fillRect(x, y + h - 2, w, 2, mPen);
    painter.fillRect(x, y, 2, h, mPen);
    painter.fillRect(x + w - 2, y, 2, h, mPen);
    minXdrawn = qMin(minXdrawn, x);
    minYdrawn = qMin(minYdrawn, y);
    maxXdrawn = qMax(maxXdrawn, x + w);
    maxYdrawn = qMax(maxYdrawn, y + h);
}

void CanvasSmartSplitterDebugger::drawLine(int x1, int y1, int x2, int y2) {
    QPainter painter(&p);
    painter.setPen(QPen(mPen, 2, Qt::SolidLine, Qt::SquareCap));
    // The pen hangs to the right of and below the point, so the line's pixels start there.
    painter.drawLine(QPointF(x1 + 1, y1 + 1), QPointF(x2 + 1, y2 + 1));
}

void CanvasSmartSplitterDebugger::drawX(QWidget* control) {
    const QRect r = WindowRect(control);
    // The far ends are drawn in by 2 because the pen covers two pixels from its point on: for a
    // control at 10 that is 40 wide, the line ends at 48 and fills 48 and 49.
    drawLine(r.left(), r.top(), r.left() + r.width() - 2, r.top() + r.height() - 2);
    drawLine(r.left(), r.top() + r.height() - 2, r.left() + r.width() - 2, r.top());
}

void CanvasSmartSplitterDebugger::drawBox(QWidget* control) {
    const QRect r = WindowRect(control);
    drawRect(r.left(), r.top(), r.width(), r.height());
    // isHidden means hidden explicitly, so a control that is merely inside a hidden parent gets no
    // cross.
    if (control->isHidden())
        drawX(control);
}

// The alignment says which part of the label sits at x: 0 its left edge, 1 its middle, 2 its right
// edge. A label 40 wide at x 100 starts at 100, 80 or 60. The width includes one pixel of padding
// on either side.
void CanvasSmartSplitterDebugger::drawBoxedString(const QString& text, int x, int y, int alignment) {
    const QFont font = LabelFont();
    const int w = static_cast<int>(QFontMetricsF(font).horizontalAdvance(text) + 2);
    if (alignment == 1)
        x = static_cast<int>(std::trunc(x - w / 2.0));
    else if (alignment == 2)
        x -= w;
    QPainter painter(&p);
    painter.fillRect(x, y, w, boxHeight, mPen);
    painter.setFont(font);
    painter.setPen(FXSplitterGrip::Grey(0.94));
    painter.drawText(x + 1, y + 9, text);
}

void CanvasSmartSplitterDebugger::markControl(QWidget* control) {
    if (p.isNull() || !control)
        return;
    mPen = kRed;
    drawBox(control);
}

void CanvasSmartSplitterDebugger::markSplitter(SmartSplitter* s, int minLimit, int maxLimit, bool vertical) {
    if (p.isNull() || !s)
        return;
    const QRect r = WindowRect(s);
    const int mo = s->MinLimitOffset;
    const int maxOffset = s->MaxLimitOffset;
    mPen = kGreen;
    drawBox(s);
    mPen = kBlue;
    if (vertical) {
        // A stop lies inside its limit by the offset: limits of 100 and 800 with offsets of 140
        // and 100 give stops at 240 and 700. The two labels go above and below the middle, so they
        // stay apart even when the stops are close.
        const int x1 = minLimit + mo;
        drawLine(x1, r.top(), x1, r.top() + r.height() - 2);
        drawBoxedString(QStringLiteral("minLOffset=%1").arg(mo), x1,
                        static_cast<int>(r.top() + r.height() / 2.0 - boxHeight), 0);
        const int x2 = maxLimit - maxOffset;
        drawLine(x2, r.top(), x2, r.top() + r.height() - 2);
        drawBoxedString(QStringLiteral("maxLOffset=%1").arg(maxOffset), x2,
                        static_cast<int>(r.top() + r.height() / 2.0), 2);
        mPen = kGreen;
        drawRect(minLimit, r.top(), maxLimit - minLimit, r.height());
        // The diagonal is inset by 20 at both ends; the 22 includes the 2 pixels of the pen.
        drawLine(minLimit + 20, r.top(), maxLimit - 22, r.top() + r.height() - 2);
        drawBoxedString(QStringLiteral("minLimit=%1").arg(minLimit), minLimit, r.top(), 0);
        drawBoxedString(QStringLiteral("maxLimit=%1").arg(maxLimit), maxLimit,
                        r.top() + r.height() - boxHeight, 2);
        return;
    }
    const int centre = static_cast<int>(r.left() + r.width() / 2.0);
    const int y1 = minLimit + mo;
    drawLine(r.left(), y1, r.left() + r.width() - 2, y1);
    drawBoxedString(QStringLiteral("minLOffset=%1").arg(mo), centre, y1, 1);
    const int y2 = maxLimit - maxOffset;
    drawLine(r.left(), y2, r.left() + r.width() - 2, y2);
    // With a label height of 11 the box runs from y2 - 9 to y2 + 1, so it stands above the stop
    // and covers both pixel rows of its line.
    drawBoxedString(QStringLiteral("maxLOffset=%1").arg(maxOffset), centre, y2 - boxHeight + 2, 1);
    mPen = kGreen;
    drawRect(r.left(), minLimit, r.width(), maxLimit - minLimit);
    drawLine(r.left() + 20, minLimit, r.left() + r.width() - 22, maxLimit - 2);
    drawBoxedString(QStringLiteral("minLimit=%1").arg(minLimit), r.left(), minLimit, 0);
    drawBoxedString(QStringLiteral("maxLimit=%1").arg(maxLimit), r.left() + r.width(), maxLimit - boxHeight,
                    2);
}
