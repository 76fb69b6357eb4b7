/*
 * Draws all spokes anew from mStep, the only animation state, which a timer moves on by one at
 * each tick. Between a hide and the next show mStep is kept, so the wheel goes on where it
 * stopped.
 */
#include "ProgressWheel.h"

#include <QPainter>

#include <algorithm>

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent) {
    mTimer.setInterval(StepMilliseconds);
    connect(&mTimer, &QTimer::timeout, this, &ProgressWheel::Turn);
}

void ProgressWheel::Turn() {
    mStep = (mStep + 1) % Spokes;
    update();
}

void ProgressWheel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    mTimer.start();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    mTimer.stop();
}

void ProgressWheel::paintEvent(QPaintEvent* /*event*/) {
    const qreal radius = std::min(width(), height()) / 2.0;
    if (radius < 2)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const QColor ink = palette().color(QPalette::WindowText);
    for (int spoke = 0; spoke < Spokes; ++spoke) {
        // The spokes behind the head fade out, as the trail of its turn.
        const int behind = (mStep - spoke + Spokes) % Spokes;
        QColor colour = ink;
        // The head is opaque and the spoke furthest behind keeps alpha 0.2. With the head at 2,
        // spoke 11 is (2 - 11 + 12) % 12 = 3 behind and gets 1 - 0.8 * 3 / 11, about 0.78.
        colour.setAlphaF(1.0 - 0.8 * behind / (Spokes - 1));
        painter.setPen(QPen(colour, std::max(1.5, radius / 4), Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(360.0 * spoke / Spokes);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
        painter.restore();
    }
}
