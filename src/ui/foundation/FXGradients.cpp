#include "FXGradients.h"

#include "platform/PlatformExceptions.h"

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
    return Rounded(CreateGradient(width, height, stops, vertical), ovalWidth, ovalHeight);
}

QImage FXGradients::CreateRadialGradient(int width, int height, const FXGradientStyle& stops) {
    if (stops.isEmpty())
        throw OutOfBoundsException(QStringLiteral("A radial gradient needs a first stop"));
    QImage picture(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32_Premultiplied);
    picture.fill(stops.first().second);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    constexpr int kRings = 50;
    for (int k = 0; k + 1 < stops.size(); ++k) {
        const QColor a = stops[k].second;
        const QColor b = stops[k + 1].second;
        const int first = static_cast<int>(stops[k].first * kRings);
        const int last = static_cast<int>(stops[k + 1].first * kRings);
        for (int ring = first; ring <= last; ++ring) {
            const double inset = static_cast<double>(ring) / kRings;
            // A segment within one ring paints its first colour.
            const double f = last > first ? static_cast<double>(ring - first) / (last - first) : 0.0;
            const auto mix = [f](int x, int y) {
                return static_cast<int>(x * (1 - f) + f * y);
            };
            painter.setBrush(
                QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())));
            painter.drawEllipse(
                QRect(static_cast<int>(inset * (width / 2.0)), static_cast<int>(inset * (height / 2.0)),
                      static_cast<int>(width * (1 - inset)), static_cast<int>(height * (1 - inset))));
        }
    }
    return picture;
}

QImage FXGradients::Rounded(const QImage& plain, int ovalWidth, int ovalHeight) {
    QImage picture(plain.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(QPointF(0, 0), plain.size()), ovalWidth / 2.0, ovalHeight / 2.0);
    painter.setClipPath(rounded);
    painter.drawImage(0, 0, plain);
    return picture;
}
