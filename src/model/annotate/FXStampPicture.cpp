/*
 * Flattens pictures over white into stamps, greys them, and turns white transparent again for
 * drawing. The methods return new images and leave their input unchanged; a null picture stays
 * null.
 */
#include "FXStampPicture.h"

#include <QPainter>

QImage FXStampPicture::OnWhite(const QImage& picture) {
    if (picture.isNull())
        return {};
    QImage stamp(picture.size(), QImage::Format_RGB32);
    stamp.fill(Qt::white);
    QPainter painter(&stamp);
    painter.drawImage(0, 0, picture);
    return stamp;
}

QImage FXStampPicture::Grey(const QImage& picture) {
    QImage stamp = OnWhite(picture);
    for (int y = 0; y < stamp.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(stamp.scanLine(y));
        for (int x = 0; x < stamp.width(); ++x) {
            // Pure red gives (299 * 255 + 500) / 1000 = 76; the 500 rounds to the nearest value.
            const QRgb colour = line[x];
            // In thousandths, so that the weights are exact and white gives 255.
            const int luma = (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour) + 500) / 1000;
            line[x] = qRgb(luma, luma, luma);
        }
    }
    return stamp;
}

QImage FXStampPicture::Transparent(const QImage& stamp) {
    // RGB32 has no alpha to clear, hence the conversion; only exact white is cleared, so 0xFFFFFE
    // stays opaque.
    QImage drawn = stamp.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    return drawn;
}
