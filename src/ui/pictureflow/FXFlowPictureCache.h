#pragma once

#include <QCache>
#include <QImage>
#include <QSize>

// The pictures a paint of the strip draws, made when an item comes into view and kept for
// later paints within a limit of bytes, oldest use dropped first: each item's picture at a
// slot's size, and its reflection already laid over the background.
class FXFlowPictureCache {
public:
    explicit FXFlowPictureCache(qsizetype limitBytes);

    // The source scaled to size; item names the source for as long as the item exists. A
    // size within largest, the item's size in the middle slot, is scaled from the item's
    // picture at that size, which the item needs anyway and which is far smaller than a page.
    QImage Picture(quint64 item, const QImage& source, const QSize& size, const QSize& largest);
    // The scaled picture mirrored below its bottom edge, height rows high, over the whole
    // background scaled to that band: row 0 shows the background, row n the picture's row
    // (its height - n). reflection is the mirror's transparency in 255ths; background names
    // the background picture.
    QImage Reflection(quint64 item, const QImage& scaled, int height, int reflection, quint64 background,
                      const QImage& backgroundPicture);
    // Drops the pictures of an item that is gone.
    void Forget(quint64 item);
    void Clear();
    qsizetype Bytes() const { return mPictures.totalCost(); }
    // The source smoothly scaled to size, premultiplied: the pixels of Qt's smooth scale.
    static QImage SmoothScaled(const QImage& source, const QSize& size);

    // An item's source and the size a paint is about to draw it at.
    struct Wanted {
        quint64 item;
        QImage source;
        QSize size;
    };
    // Keeps the items' sources scaled to their sizes ahead of the paint that draws them, as
    // Picture would: a paint that brings several new items into view scales their grey pages
    // of one size three at a time.
    void Prepare(const QList<Wanted>& wanted);
    // An item's picture as a slot draws it, of largest in the middle slot, and the rows of its
    // reflection.
    struct Drawn {
        quint64 item;
        QSize size;
        QSize largest;
        int band;
    };
    // Makes the slots' pictures and reflections ahead of the paint that draws them, as Picture
    // and Reflection would, side by side; a slot whose picture of the middle size is not kept,
    // such as one Prepare was not given, is left to them.
    void PrepareDrawn(const QList<Drawn>& drawn, int reflection, quint64 background,
                      const QImage& backgroundPicture);

private:
    struct Key {
        quint64 item;
        quint64 background;
        int width;
        int height;
        int band;
        int reflection;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.item, key.background, key.width, key.height, key.band,
                              key.reflection);
        }
    };

    // An item's picture at a size; a reflection's key names its band too.
    static Key PictureKey(quint64 item, const QSize& size);
    static Key ReflectionKey(quint64 item, const QSize& size, int height, int reflection, quint64 background);
    QImage Find(const Key& key) const;
    QImage Scaled(const Key& key, const QImage& source, const QSize& size);
    void Keep(const Key& key, const QImage& picture);

    QCache<Key, QImage> mPictures;
};
