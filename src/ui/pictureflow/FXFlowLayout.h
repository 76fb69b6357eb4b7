#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// The nine squares of the strip's row for a canvas size: square 4 in the middle, 3 to 0 ever
// further left and 5 to 8 ever further right, each step nine tenths of the one inside it and
// all centred on one line a little above the canvas's middle. Outer squares may lie partly or
// wholly outside the canvas.
class FXFlowLayout {
public:
    static constexpr int SlotCount = 9;
    static constexpr int Middle = 4;

    static QList<QRect> Squares(const QSize& canvas);
};
