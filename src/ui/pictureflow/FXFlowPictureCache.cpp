#include "FXFlowPictureCache.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A picture of the size in the format, with the source's resolution, pixel ratio and texts.
QImage Like(const QImage& source, const QSize& size, QImage::Format format) {
    QImage like(size, format);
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

using BitRuns = std::array<std::array<QRgb, 8>, 256>;

// The eight pixels of every byte of a one-bit row, most significant bit first.
BitRuns Runs(QRgb zero, QRgb one) {
    BitRuns runs;
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            runs[byte][bit] = (byte >> (7 - bit)) & 1 ? one : zero;
    return runs;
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
        QImage wide = Like(source, source.size(), QImage::Format_RGB32);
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
    const BitRuns runs = Runs(source.color(0), source.color(1));
    QImage wide = Like(source, source.size(), QImage::Format_RGB32);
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

// A page whose every pixel is a grey: its level stands for all three colour channels.
bool GreyPage(const QImage& page) {
    return page.format() == QImage::Format_Grayscale8 ||
           (page.format() == QImage::Format_Mono && page.colorCount() == 2 && !page.hasAlphaChannel() &&
            Grey(page.color(0)) && Grey(page.color(1)));
}

// Adds a grey page's levels into one colour channel of an opaque 32-bit picture of its size.
void AddLevels(const QImage& page, QImage& packed, int shift) {
    const int width = page.width();
    if (page.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < page.height(); ++y) {
            const uchar* __restrict in = page.constScanLine(y);
            auto* __restrict out = reinterpret_cast<QRgb*>(packed.scanLine(y));
            for (int x = 0; x < width; ++x)
                out[x] |= QRgb(in[x]) << shift;
        }
        return;
    }
    const BitRuns runs = Runs(QRgb(qBlue(page.color(0))) << shift, QRgb(qBlue(page.color(1))) << shift);
    const int whole = width / 8;
    const int rest = width % 8;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* in = page.constScanLine(y);
        auto* __restrict out = reinterpret_cast<QRgb*>(packed.scanLine(y));
        for (int byte = 0; byte < whole; ++byte, out += 8) {
            const QRgb* __restrict run = runs[in[byte]].data();
            for (int bit = 0; bit < 8; ++bit)
                out[bit] |= run[bit];
        }
        for (int bit = 0; bit < rest; ++bit)
            out[bit] |= runs[in[whole]][bit];
    }
}

// Up to three grey pages of one size as one opaque 32-bit picture, the first's levels in its
// red channel, the second's in its green and the third's in its blue.
QImage Packed(const QList<QImage>& pages) {
    QImage packed = Like(pages.constFirst(), pages.constFirst().size(), QImage::Format_RGB32);
    packed.fill(0xff000000u);
    for (int k = 0; k < pages.size(); ++k)
        AddLevels(pages.at(k), packed, 16 - 8 * k);
    return packed;
}

// One colour channel of a 32-bit picture as eight-bit levels: grey, or indices into a table of
// greys, from which Qt dithers to one bit as it would from the grey 32-bit picture (where it
// weighs three channels a pixel) to the same result, in half the time.
QImage Levels(const QImage& picture, int shift, const QImage& source, QImage::Format format) {
    QImage levels = Like(source, picture.size(), format);
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> greys(256);
        for (int level = 0; level < 256; ++level)
            greys[level] = qRgb(level, level, level);
        levels.setColorTable(greys);
    }
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* __restrict in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* __restrict out = levels.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uchar>(in[x] >> shift);
    }
    return levels;
}

// A grey page's smoothly scaled levels as Qt gives them back for the page's format, premultiplied.
QImage ScaledGreys(const QImage& scaled, int shift, const QImage& source) {
    // Grey comes back from 32 bits unchanged; a one-bit page is dithered back as Qt does.
    QImage picture =
        source.format() == QImage::Format_Mono
            ? Widened(
                  Levels(scaled, shift, source, QImage::Format_Indexed8).convertToFormat(QImage::Format_Mono))
            : Widened(Levels(scaled, shift, source, QImage::Format_Grayscale8));
    // Opaque 32-bit pixels are already premultiplied.
    picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

// Qt's smooth scale below half the size averages the widened pixels; nearer it draws the source
// itself.
bool Averaged(const QImage& source, const QSize& size) {
    return 2 * size.width() < source.width() || 2 * size.height() < source.height();
}

} // namespace

QImage FXFlowPictureCache::SmoothScaled(const QImage& source, const QSize& size) {
    const QImage wide = Averaged(source, size) ? Widened(source) : QImage();
    if (wide.isNull())
        return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage scaled = wide.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (GreyPage(source))
        return ScaledGreys(scaled, 0, source);
    // A one-bit page of colours is dithered back as Qt does.
    scaled = Widened(scaled.convertToFormat(QImage::Format_Mono));
    scaled.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return scaled;
}

void FXFlowPictureCache::Prepare(const QList<Wanted>& wanted) {
    QList<Wanted> missing;
    for (const Wanted& page : wanted) {
        if (!mPictures.contains(PictureKey(page.item, page.size)) &&
            !std::any_of(missing.cbegin(), missing.cend(), [&](const Wanted& other) {
                return other.item == page.item && other.size == page.size;
            }))
            missing.append(page);
    }
    while (!missing.isEmpty()) {
        const Wanted first = missing.takeFirst();
        QList<Wanted> together{first};
        if (GreyPage(first.source) && Averaged(first.source, first.size)) {
            for (auto it = missing.begin(); it != missing.end() && together.size() < 3;) {
                if (GreyPage(it->source) && it->source.size() == first.source.size() &&
                    it->size == first.size) {
                    together.append(*it);
                    it = missing.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (together.size() == 1) {
            Scaled(PictureKey(first.item, first.size), first.source, first.size);
            continue;
        }
        // Qt averages each colour channel apart: up to three grey pages scale as one picture.
        QList<QImage> pages;
        for (const Wanted& page : std::as_const(together))
            pages.append(page.source);
        const QImage scaled =
            Packed(pages).scaled(first.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int k = 0; k < together.size(); ++k) {
            const Wanted& page = together.at(k);
            Keep(PictureKey(page.item, page.size), ScaledGreys(scaled, 16 - 8 * k, page.source));
        }
    }
}

FXFlowPictureCache::Key FXFlowPictureCache::PictureKey(quint64 item, const QSize& size) {
    return {item, 0, size.width(), size.height(), -1, 0};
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
    const Key key = PictureKey(item, size);
    const bool within = size.width() <= largest.width() && size.height() <= largest.height();
    if (!within || size == largest)
        return Scaled(key, source, size);
    const Key middle = PictureKey(item, largest);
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
