#pragma once

#include <QImage>

// New pictures from a given one; the given one is never changed.
namespace PictureTools {

// Turned clockwise by quarter turns, exactly (no pixel is resampled); keeps format and
// resolution.
QImage Rotate(const QImage& source, int quarterTurns);
// Scaled to width by height (each at least 1): pages smoothly into 32 bits, marks and stamps
// pixel for pixel so that their colours stay exact.
QImage StretchSmooth(const QImage& source, int width, int height);
QImage StretchExact(const QImage& source, int width, int height);

} // namespace PictureTools
