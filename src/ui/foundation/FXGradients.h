#pragma once

#include "FXStyle.h"

#include <QImage>

// Gradients drawn into pictures for list rows, highlight bars and splitters.
class FXGradients {
public:
    // A width by height picture filled along its height (vertical) or its width. Each pair of
    // neighbouring stops paints one segment that starts where the previous one ended.
    static QImage CreateGradient(int width, int height, const FXGradientStyle& stops, bool vertical);
    // The same picture, transparent outside a rounded rectangle of its size.
    static QImage CreateGradientRound(int width, int height, const FXGradientStyle& stops, bool vertical,
                                      int ovalWidth, int ovalHeight);
    // A width by height picture in the first stop's colour with ellipses drawn over it, one per
    // fiftieth from the picture's edge towards its centre; each pair of neighbouring stops grades
    // the ellipses between their positions. Throws OutOfBoundsException without stops.
    static QImage CreateRadialGradient(int width, int height, const FXGradientStyle& stops);
    // The picture opaque inside a rounded rectangle of its size, whose corners follow ovals of
    // that width and height, and transparent outside it.
    static QImage Rounded(const QImage& plain, int ovalWidth, int ovalHeight);
};
