#include "PictureTools.h"

#include <QTransform>

#include <algorithm>

namespace PictureTools {

QImage Rotate(const QImage& source, int quarterTurns) {
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0)
        return source.copy();
    QImage turned = source.transformed(QTransform().rotate(90.0 * turns));
    turned.setDotsPerMeterX(source.dotsPerMeterX());
    turned.setDotsPerMeterY(source.dotsPerMeterY());
    return turned;
}

QImage StretchSmooth(const QImage& source, int width, int height) {
    const QSize size(std::max(width, 1), std::max(height, 1));
    // Fax pages are black and white: grey keeps their smoothed edges at a quarter of the memory.
    const bool grey = source.depth() == 1 || source.format() == QImage::Format_Grayscale8;
    const QImage from = source.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    return from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage StretchExact(const QImage& source, int width, int height) {
    const QSize size(std::max(width, 1), std::max(height, 1));
    if (source.size() == size)
        return source.copy();
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace PictureTools
