#include "FXFlowPictureCache.h"

#include "platform/ComputePool.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Rows a piece of a packed picture has: a few pieces to each page, each worth handing over.
constexpr int kPackedRows = 128;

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

// Adds a grey page's levels into one colour channel of its rows first to end in the bits of an
// opaque 32-bit picture of its size.
void AddLevels(const QImage& page, uchar* packed, qsizetype stride, int shift, int first, int end) {
    const int width = page.width();
    if (page.format() == QImage::Format_Grayscale8) {
        for (int y = first; y < end; ++y) {
            const uchar* __restrict in = page.constScanLine(y);
            auto* __restrict out = reinterpret_cast<QRgb*>(packed + y * stride);
            for (int x = 0; x < width; ++x)
                out[x] |= QRgb(in[x]) << shift;
        }
        return;
    }
    const BitRuns runs = Runs(QRgb(qBlue(page.color(0))) << shift, QRgb(qBlue(page.color(1))) << shift);
    const int whole = width / 8;
    const int rest = width % 8;
    for (int y = first; y < end; ++y) {
        const uchar* in = page.constScanLine(y);
        auto* __restrict out = reinterpret_cast<QRgb*>(packed + y * stride);
        for (int byte = 0; byte < whole; ++byte, out += 8) {
            const QRgb* __restrict run = runs[in[byte]].data();
            for (int bit = 0; bit < 8; ++bit)
                out[bit] |= run[bit];
        }
        for (int bit = 0; bit < rest; ++bit)
            out[bit] |= runs[in[whole]][bit];
    }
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

// The scaled picture mirrored below its bottom edge over the background, as Reflection makes it.
QImage Mirrored(const QImage& scaled, int height, int reflection, const QImage& backgroundPicture) {
    QImage band(scaled.width(), height, QImage::Format_RGB32);
    band.fill(Qt::black);
    QPainter painter(&band);
    painter.drawImage(band.rect(), backgroundPicture);
    painter.setOpacity((255 - reflection) / 255.0);
    // Only the rows that reach into the band are mirrored.
    const int rows = qMin(scaled.height(), height - 1);
    painter.drawImage(0, 1,
                      scaled.copy(0, scaled.height() - rows, scaled.width(), rows).mirrored(false, true));
    painter.end();
    return band;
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
    // Qt averages each colour channel apart: up to three grey pages of one size scale as one
    // picture.
    struct Group {
        QList<Wanted> pages;
        QImage packed;
        QImage scaled;
    };
    QList<Group> groups;
    while (!missing.isEmpty()) {
        const Wanted first = missing.takeFirst();
        Group& group = groups.emplaceBack(Group{{first}, {}, {}});
        if (!GreyPage(first.source) || !Averaged(first.source, first.size))
            continue;
        for (auto it = missing.begin(); it != missing.end() && group.pages.size() < 3;) {
            if (GreyPage(it->source) && it->source.size() == first.source.size() && it->size == first.size) {
                group.pages.append(*it);
                it = missing.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Each step's pieces run side by side on the compute pool and this thread, as Qt's own smooth
    // scale splits over its pool: short pieces of pure computation on pictures of their own, which
    // share only the sources they read. This thread takes up every piece no pool thread has
    // started, so a paint waits for no more than its own work, however busy the pool.
    platform::ComputePool& pool = platform::ComputePool::Shared();
    // The packed pictures in bands of rows, written through their bits: QImage's writing
    // accessors change the picture's own state, which only this thread may do.
    struct Band {
        const Group* group;
        uchar* bits;
        qsizetype stride;
        int first;
        int end;
    };
    QList<Band> bands;
    for (Group& group : groups) {
        if (group.pages.size() == 1)
            continue;
        const QImage& source = group.pages.constFirst().source;
        group.packed = Like(source, source.size(), QImage::Format_RGB32);
        for (int y = 0; y < source.height(); y += kPackedRows)
            bands.append({&group, group.packed.bits(), group.packed.bytesPerLine(), y,
                          qMin(y + kPackedRows, source.height())});
    }
    pool.RunAll(int(bands.size()), [&bands](int i) {
        const Band& band = bands.at(i);
        const QList<Wanted>& pages = band.group->pages;
        for (int y = band.first; y < band.end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(band.bits + y * band.stride);
            std::fill(row, row + pages.constFirst().source.width(), 0xff000000u);
        }
        for (int k = 0; k < pages.size(); ++k)
            AddLevels(pages.at(k).source, band.bits, band.stride, 16 - 8 * k, band.first, band.end);
    });
    // Each group scaled, and a lone page as Picture scales it, here: Qt splits a scale over its
    // own pool, and two such scales side by side take longer than one after the other.
    for (Group& group : groups) {
        const Wanted& first = group.pages.constFirst();
        group.scaled = group.packed.isNull()
                           ? SmoothScaled(first.source, first.size)
                           : group.packed.scaled(first.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        group.packed = QImage();
    }
    // Each grouped page's levels out of its channel.
    struct Page {
        const Group* group;
        int channel;
        QImage picture;
    };
    QList<Page> pages;
    for (const Group& group : std::as_const(groups)) {
        if (group.pages.size() == 1)
            Keep(PictureKey(group.pages.constFirst().item, group.pages.constFirst().size), group.scaled);
        else
            for (int k = 0; k < group.pages.size(); ++k)
                pages.append({&group, k, {}});
    }
    pool.RunAll(int(pages.size()), [&pages](int i) {
        Page& page = pages[i];
        page.picture =
            ScaledGreys(page.group->scaled, 16 - 8 * page.channel, page.group->pages.at(page.channel).source);
    });
    for (const Page& page : std::as_const(pages)) {
        const Wanted& wanted = page.group->pages.at(page.channel);
        Keep(PictureKey(wanted.item, wanted.size), page.picture);
    }
}

FXFlowPictureCache::Key FXFlowPictureCache::PictureKey(quint64 item, const QSize& size) {
    return {item, 0, size.width(), size.height(), -1, 0};
}

FXFlowPictureCache::Key FXFlowPictureCache::ReflectionKey(quint64 item, const QSize& size, int height,
                                                          int reflection, quint64 background) {
    return {item, background, size.width(), size.height(), height, reflection};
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
    const Key key = ReflectionKey(item, scaled.size(), height, reflection, background);
    QImage band = Find(key);
    if (band.isNull()) {
        band = Mirrored(scaled, height, reflection, backgroundPicture);
        Keep(key, band);
    }
    return band;
}

void FXFlowPictureCache::PrepareDrawn(const QList<Drawn>& drawn, int reflection, quint64 background,
                                      const QImage& backgroundPicture) {
    struct Made {
        Key pictureKey;
        Key bandKey;
        QImage middle;
        QSize size;
        int height;
        QImage picture;
        QImage band;
    };
    QList<Made> made;
    for (const Drawn& slot : drawn) {
        const bool within =
            slot.size.width() <= slot.largest.width() && slot.size.height() <= slot.largest.height();
        const QImage middle = Find(PictureKey(slot.item, slot.largest));
        if (!within || middle.isNull())
            continue;
        const int height = reflection > 0 ? slot.band : 0;
        const Key pictureKey = PictureKey(slot.item, slot.size);
        const Key bandKey = ReflectionKey(slot.item, slot.size, height, reflection, background);
        const QImage picture = slot.size == slot.largest ? middle : Find(pictureKey);
        if (!picture.isNull() && (height <= 0 || mPictures.contains(bandKey)))
            continue;
        made.append({pictureKey, bandKey, middle, slot.size, height, picture, {}});
    }
    // Side by side, as the pieces of Prepare run.
    platform::ComputePool::Shared().RunAll(int(made.size()), [&](int i) {
        Made& slot = made[i];
        if (slot.picture.isNull())
            slot.picture = SmoothScaled(slot.middle, slot.size);
        if (slot.height > 0)
            slot.band = Mirrored(slot.picture, slot.height, reflection, backgroundPicture);
    });
    for (const Made& slot : std::as_const(made)) {
        if (!mPictures.contains(slot.pictureKey))
            Keep(slot.pictureKey, slot.picture);
        if (!slot.band.isNull())
            Keep(slot.bandKey, slot.band);
    }
}

void FXFlowPictureCache::Forget(quint64 item) {
    for (const Key& key : mPictures.keys())
        if (key.item == item)
            mPictures.remove(key);
}

void FXFlowPictureCache::Clear() {
    mPictures.clear();
}
