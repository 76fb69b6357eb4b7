#pragma once

#include "support/TestServices.h"
#include "ui/pictureflow/FXPictureFlow.h"

#include <QImage>
#include <QRect>
#include <QSignalSpy>

// A strip of the class's own size, 325 x 250 with its canvas 325 x 235, shown offscreen.
struct FlowStrip {
    explicit FlowStrip(const QSize& size = QSize(325, 250));

    // Waits until the strip has read the files given to it; false when it took too long.
    bool ReadAll();
    // Paints the canvas as it would show now.
    QImage Canvas() const;
    // The bounds of the pixels of a colour in a picture of the canvas; null when none.
    static QRect Bounds(const QImage& picture, const QColor& colour, const QRect& within = {});
    // The bounds of the pixels that differ from a background colour, as antialiased text.
    static QRect Marks(const QImage& picture, const QColor& background, const QRect& within = {});
    // A picture of one colour.
    static QImage Plain(const QSize& size, const QColor& colour);

    TestServices services;
    FXPictureFlow strip;
    QSignalSpy changes{&strip, &FXPictureFlow::ValueChanged};
};
