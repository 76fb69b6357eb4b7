#include "PictureTools.h"

#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Source boundaries of each target pixel along one axis: target i covers [b[i], b[i + 1]).
std::vector<int> Boundaries(int source, int target) {
    std::vector<int> bounds(static_cast<size_t>(target) + 1);
    for (int i = 0; i <= target; ++i)
        bounds[size_t(i)] = int(int64_t(i) * source / target);
    return bounds;
}

// A black and white page made smaller by averaging the area under each target pixel, read
// straight from its bits: fax pages are shown smaller far more often than larger. Only ink
// bits are visited, and a page is mostly paper.
QImage ShrinkBilevel(const QImage& source, int width, int height) {
    const QImage mono =
        source.format() == QImage::Format_Mono ? source : source.convertToFormat(QImage::Format_Mono);
    const int zero = mono.colorCount() > 0 ? qGray(mono.color(0)) : 0;
    const int one = mono.colorCount() > 1 ? qGray(mono.color(1)) : 255;
    // Ink is the darker of the two; bits of the other kind are inverted on reading.
    const int paper = std::max(zero, one);
    const int ink = std::min(zero, one);
    const uchar flip = one > zero ? 0xff : 0x00;
    const std::vector<int> xs = Boundaries(mono.width(), width);
    const std::vector<int> ys = Boundaries(mono.height(), height);
    std::vector<int> column(static_cast<size_t>(mono.width()));
    for (int x = 0; x < width; ++x)
        std::fill(column.begin() + xs[size_t(x)], column.begin() + xs[size_t(x) + 1], x);
    // Fixed-point reciprocals keep divisions out of the inner loop.
    std::vector<uint32_t> perWidth(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        perWidth[size_t(x)] = uint32_t((1u << 16) / uint32_t(xs[size_t(x) + 1] - xs[size_t(x)]));
    const int rowBytes = (mono.width() + 7) / 8;
    const uchar lastMask = uchar(0xff << ((8 - mono.width() % 8) % 8));
    QImage target(width, height, QImage::Format_RGB32);
    std::vector<uint32_t> counts(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::fill(counts.begin(), counts.end(), 0);
        for (int sy = ys[size_t(y)]; sy < ys[size_t(y) + 1]; ++sy) {
            const uchar* row = mono.constScanLine(sy);
            for (int byte = 0; byte < rowBytes; ++byte) {
                unsigned bits = uchar(row[byte] ^ flip);
                if (byte == rowBytes - 1)
                    bits &= lastMask;
                while (bits) {
                    const int high = 31 - __builtin_clz(bits);
                    ++counts[size_t(column[size_t(byte * 8 + 7 - high)])];
                    bits &= ~(1u << high);
                }
            }
        }
        const uint64_t perHeight = (1u << 16) / uint32_t(ys[size_t(y) + 1] - ys[size_t(y)]);
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The share of the area that is ink, in 1/2^32.
            const uint64_t share = uint64_t(counts[size_t(x)]) * perWidth[size_t(x)] * perHeight;
            const int grey = std::clamp(paper - int(((paper - ink) * int64_t(share)) >> 32), 0, 255);
            out[x] = 0xff000000u | uint32_t(grey) * 0x010101u;
        }
    }
    return target;
}

} // namespace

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
    if (source.depth() == 1 && size.width() <= source.width() && size.height() <= source.height())
        return ShrinkBilevel(source, size.width(), size.height());
    const QImage from = source.depth() == 1 ? source.convertToFormat(QImage::Format_Grayscale8)
                                            : source.convertToFormat(QImage::Format_RGB32);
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
