/*
 * Loads pictures on demand into a cache with one slot per table row, the enum value being the
 * index. Get holds the mutex through look-up and load, so two threads that ask for the same
 * picture do not both read a good file.
 */
#include "FXPictures.h"

#include "platform/SpecialFolders.h"

#include <QDir>

namespace {

// The transparent form: pure white is the colour that is not drawn.
QImage ClearWhite(const QImage& loaded) {
    // The loop below needs 32 bits a pixel with an alpha byte, whatever format the file had.
    QImage image = loaded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask ignores alpha: 0xFFFFFFFF becomes 0, fully transparent, while the near-white
        // 0xFFFEFEFE stays.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    return image;
}

} // namespace

const QList<FXPictures::Entry>& FXPictures::Entries() {
    static const QList<Entry> entries = {
#define NV_PICTURE_ENTRY(name, file, form) {#name, file, FXPictures::Entry::form},
        NV_PICTURES(NV_PICTURE_ENTRY)
#undef NV_PICTURE_ENTRY
    };
    return entries;
}

const FXPictures::Entry& FXPictures::EntryOf(FXPicture picture) {
    return Entries()[static_cast<int>(picture)];
}

// The cache gets its full size of null images here, because Get indexes it without growing it.
FXPictures::FXPictures(const QString& folder) : mFolder(folder), mCache(Entries().size()) {}

FXPictures& FXPictures::Shared() {
    // Pictures stay until the process ends.
    static auto* shared = new FXPictures(platform::SpecialFolders::ResourcesFolder());
    return *shared;
}

QImage FXPictures::Get(FXPicture picture) {
    const int index = static_cast<int>(picture);
    QMutexLocker locker(&mMutex);
    QImage& cached = mCache[index];
    if (cached.isNull()) {
        const Entry& entry = Entries()[index];
        const QImage loaded(QDir(mFolder).filePath(QLatin1String(entry.file)));
        if (!loaded.isNull())
            cached = entry.form == Entry::Transparent ? ClearWhite(loaded) : loaded;
    }
    // The returned image shares its pixels with the cache; a caller that paints on it detaches its
    // own copy.
    return cached;
}

#define NV_PICTURE_ACCESSOR(name, file, form)                                                                \
    QImage name() {                                                                                          \
        return FXPictures::Shared().Get(FXPicture::name);                                                    \
    }
NV_PICTURES(NV_PICTURE_ACCESSOR)
#undef NV_PICTURE_ACCESSOR
