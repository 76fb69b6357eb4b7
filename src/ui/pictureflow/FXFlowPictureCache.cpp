#include "FXFlowPictureCache.h"

#include <QColorSpace>
#include <QPainter>

#include <array>
#include <cstring>

namespace {

// A picture of the source's size in the format, with its resolution, pixel ratio and texts.
QImage Like(const QImage& source, QImage::Format format) {
    QImage like(source.size(), format);
    like.setDotsPerMeterX(source.dotsPerMeterX());
    like.setDotsPerMeterY(source.dotsPerMeterY());
    like.setDevicePixelRatio(source.devicePixelRatio());
    like.setColorSpace(source.colorSpace());
    for (const QString& key : source.textKeys())
        like.setText(key, source.text(key));
    return like;
}

bool Grey(QRgb colour) {
    return qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour);
}

// Qt scales a picture of fewer bits a pixel smoothly by widening it to 32 bits through its
// colour table on the way in and narrowing the result back to the source's format on the way
// out, both pixel by pixel. A page widened here by table gives the same pixels in a fraction of
// the time. A null result: Qt's own way for that picture.
QImage Widened(const QImage& source) {
    const int width = source.width();
    const qsizetype stride = source.bytesPerLine();
    const uchar* rows = source.constBits();
    if (source.format() == QImage::Format_Grayscale8) {
        QImage wide = Like(source, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y) {
            const uchar* __restrict in = rows + y * stride;
            auto* __restrict out = reinterpret_cast<QRgb*>(wide.scanLine(y));
            for (int x = 0; x < width; ++x)
                out[x] = 0xff000000u | in[x] * 0x010101u;
        }
        return wide;
    }
    if (source.format() != QImage::Format_Mono || source.colorCount() != 2 || source.hasAlphaChannel())
        return {};
    // Eight pixels for every byte of a row, most significant bit first.
    std::array<std::array<QRgb, 8>, 256> runs;
    const QRgb colours[] = {source.color(0), source.color(1)};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            runs[byte][bit] = colours[(byte >> (7 - bit)) & 1];
    QImage wide = Like(source, QImage::Format_RGB32);
    const int whole = width / 8;
    const int rest = width % 8;
    for (int y = 0; y < source.height(); ++y) {
        const uchar* in = rows + y * stride;
        auto* out = reinterpret_cast<QRgb*>(wide.scanLine(y));
        for (int byte = 0; byte < whole; ++byte, out += 8)
            std::memcpy(out, runs[in[byte]].data(), sizeof(runs[0]));
        if (rest > 0)
            std::memcpy(out, runs[in[whole]].data(), rest * sizeof(QRgb));
    }
    return wide;
}

// An opaque grey 32-bit picture as levels in a table of greys: Qt dithers eight-bit levels from
// the table where it weighs the three channels of every 32-bit pixel, to the same result.
QImage Levels(const QImage& grey) {
    QList<QRgb> greys(256);
    for (int level = 0; level < 256; ++level)
        greys[level] = qRgb(level, level, level);
    QImage levels = Like(grey, QImage::Format_Indexed8);
    levels.setColorTable(greys);
    const int width = grey.width();
    for (int y = 0; y < grey.height(); ++y) {
        const auto* __restrict in = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
        uchar* __restrict out = levels.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uchar>(qBlue(in[x]));
    }
    return levels;
}

} // namespace

QImage FXFlowPictureCache::SmoothScaled(const QImage& source, const QSize& size) {
    // Below half the size Qt averages the widened pixels; nearer it draws the source itself.
    const bool averaged = 2 * size.width() < source.width() || 2 * size.height() < source.height();
    const QImage wide = averaged ? Widened(source) : QImage();
    if (wide.isNull())
        return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage scaled = wide.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Grey comes back from 32 bits unchanged; a one-bit page is dithered back as Qt does, and a
    // page of two greys is scaled to greys only.
    if (source.format() == QImage::Format_Mono) {
        const bool greys = Grey(source.color(0)) && Grey(source.color(1));
        scaled = Widened((greys ? Levels(scaled) : scaled).convertToFormat(QImage::Format_Mono));
    }
    // Opaque 32-bit pixels are already premultiplied.
    scaled.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return scaled;
}

FXFlowPictureCache::FXFlowPictureCache(qsizetype limitBytes) : mPictures(limitBytes) {}

QImage FXFlowPictureCache::Find(const Key& key) const {
    const QImage* found = mPictures.object(key);
    return found ? *found : QImage();
}

void FXFlowPictureCache::Keep(const Key& key, const QImage& picture) {
    // A picture larger than the whole limit is drawn but not kept.
    mPictures.insert(key, new QImage(picture), picture.sizeInBytes());
}

QImage FXFlowPictureCache::Scaled(const Key& key, const QImage& source, const QSize& size) {
    QImage picture = Find(key);
    if (picture.isNull()) {
        picture = SmoothScaled(source, size);
        Keep(key, picture);
    }
    return picture;
}

QImage FXFlowPictureCache::Picture(quint64 item, const QImage& source, const QSize& size,
                                   const QSize& largest) {
    const Key key{item, 0, size.width(), size.height(), -1, 0};
    const bool within = size.width() <= largest.width() && size.height() <= largest.height();
    if (!within || size == largest)
        return Scaled(key, source, size);
    const Key middle{item, 0, largest.width(), largest.height(), -1, 0};
    return Scaled(key, Scaled(middle, source, largest), size);
}

QImage FXFlowPictureCache::Reflection(quint64 item, const QImage& scaled, int height, int reflection,
                                      quint64 background, const QImage& backgroundPicture) {
    const Key key{item, background, scaled.width(), scaled.height(), height, reflection};
    QImage band = Find(key);
    if (band.isNull()) {
        band = QImage(scaled.width(), height, QImage::Format_RGB32);
        band.fill(Qt::black);
        QPainter painter(&band);
        painter.drawImage(band.rect(), backgroundPicture);
        painter.setOpacity((255 - reflection) / 255.0);
        // Only the rows that reach into the band are mirrored.
        const int rows = qMin(scaled.height(), height - 1);
        painter.drawImage(0, 1,
                          scaled.copy(0, scaled.height() - rows, scaled.width(), rows).mirrored(false, true));
        painter.end();
        Keep(key, band);
    }
    return band;
}

void FXFlowPictureCache::Forget(quint64 item) {
    for (const Key& key : mPictures.keys())
        if (key.item == item)
            mPictures.remove(key);
}

void FXFlowPictureCache::Clear() {
    mPictures.clear();
}
