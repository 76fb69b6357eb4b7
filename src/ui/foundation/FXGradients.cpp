#include "FXGradients.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

QImage FXGradients::CreateGradient(int width, int height, const FXGradientStyle& stops, bool vertical) {
    QImage picture(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const int length = vertical ? height : width;
    const int across = vertical ? width : height;
    int start = 0;
    for (int k = 0; k + 1 < stops.size(); ++k) {
        const QColor a = stops[k].second;
        const QColor b = stops[k + 1].second;
        const int n = static_cast<int>(stops[k + 1].first * length) - start;
        for (int j = 0; j <= n; ++j) {
            // A segment of no length paints its first colour.
            const double f = n > 0 ? static_cast<double>(j) / n : 0.0;
            const auto mix = [f](int x, int y) {
                return static_cast<int>(std::lround(x * (1 - f) + y * f));
            };
            painter.setPen(QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())));
            const int at = start + j;
            if (vertical)
                painter.drawLine(-1, at, across + 1, at);
            else
                painter.drawLine(at, -1, at, across + 1);
        }
        start += n;
    }
    return picture;
}

QImage FXGradients::CreateGradientRound(int width, int height, const FXGradientStyle& stops, bool vertical,
                                        int ovalWidth, int ovalHeight) {
    QImage picture(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, width, height), ovalWidth / 2.0, ovalHeight / 2.0);
    painter.setClipPath(rounded);
    painter.drawImage(0, 0, CreateGradient(width, height, stops, vertical));
    return picture;
}
