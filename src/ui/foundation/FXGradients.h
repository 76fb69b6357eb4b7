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
};
