#pragma once

#include "FXPictureTable.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>

enum class FXPicture {
#define NV_PICTURE_ID(name, file, form) name,
    NV_PICTURES(NV_PICTURE_ID)
#undef NV_PICTURE_ID
};

// The pictures of one resources folder, each loaded at its first request that finds a readable
// file and kept until the process ends; a request that finds none tries again next time. Every
// caller gets the same image (one cacheKey()), so callers may compare pictures by identity.
// Safe from any thread.
class FXPictures {
public:
    struct Entry {
        enum Form { Plain, Transparent };
        const char* name;
        const char* file;
        Form form;
    };
    static const QList<Entry>& Entries();
    static const Entry& EntryOf(FXPicture picture);

    explicit FXPictures(const QString& folder);

    // The cache over the client's own resources folder.
    static FXPictures& Shared();

    // A null image while the file is missing or holds no readable image.
    QImage Get(FXPicture picture);

private:
    QString mFolder;
    QMutex mMutex;
    QList<QImage> mCache;
};

#define NV_PICTURE_ACCESSOR(name, file, form) QImage name();
NV_PICTURES(NV_PICTURE_ACCESSOR)
#undef NV_PICTURE_ACCESSOR
