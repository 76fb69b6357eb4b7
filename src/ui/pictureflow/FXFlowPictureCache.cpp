#include "FXFlowPictureCache.h"

#include <QPainter>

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
        picture = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
        painter.drawImage(0, 1, scaled.mirrored(false, true));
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
