/*
 * Builds the cursor and picture lists from one macro table, so the enum value, the table row and
 * the place in both lists are the same index. Make has to run before Get or Picture finds
 * anything, as the lists start empty. Release empties the slots but keeps them. One mutex guards
 * both lists.
 */
#include "FXCursors.h"

#include <QDir>
#include <QPixmap>

const QList<FXCursors::Entry>& FXCursors::Entries() {
    static const QList<Entry> entries = {
#define NV_CURSOR_ENTRY(name, shape, file, x, y) {#name, shape, file, x, y},
        NV_CURSORS(NV_CURSOR_ENTRY)
#undef NV_CURSOR_ENTRY
    };
    return entries;
}

FXCursors& FXCursors::Shared() {
    // Never destroyed: a cursor must not be dropped after the application is gone.
    static auto* shared = new FXCursors;
    return *shared;
}

void FXCursors::Make(const QString& folder) {
    QMutexLocker locker(&mMutex);
    mCursors.clear();
    mPictures.clear();
    for (const Entry& entry : Entries()) {
        // An empty file name gives a null picture without a look at the disk. GrabCursor has a
        // shape and a file, so its picture is loaded as well, for Picture alone.
        const QPixmap picture =
            *entry.file ? QPixmap(QDir(folder).filePath(QLatin1String(entry.file))) : QPixmap();
        std::shared_ptr<QCursor> cursor;
        if (entry.shape != Qt::BitmapCursor)
            cursor = std::make_shared<QCursor>(entry.shape);
        else if (!picture.isNull())
            cursor = std::make_shared<QCursor>(picture, entry.hotX, entry.hotY);
        // Appended even when null, since a skipped row would shift every later cursor by one.
        mCursors.append(cursor);
        mPictures.append(picture);
    }
}

void FXCursors::Release() {
    QMutexLocker locker(&mMutex);
    for (std::shared_ptr<QCursor>& cursor : mCursors)
        cursor.reset();
    for (QPixmap& picture : mPictures)
        picture = QPixmap();
}

const QCursor* FXCursors::Get(FXCursor cursor) {
    QMutexLocker locker(&mMutex);
    const int index = static_cast<int>(cursor);
    // The list keeps ownership: Release or another Make may destroy the cursor behind this
    // pointer.
    return index < mCursors.size() ? mCursors[index].get() : nullptr;
}

QPixmap FXCursors::Picture(FXCursor cursor) {
    QMutexLocker locker(&mMutex);
    return mPictures.value(static_cast<int>(cursor));
}

#define NV_CURSOR_ACCESSOR(name, shape, file, x, y)                                                          \
    const QCursor* name() {                                                                                  \
        return FXCursors::Shared().Get(FXCursor::name);                                                      \
    }
NV_CURSORS(NV_CURSOR_ACCESSOR)
#undef NV_CURSOR_ACCESSOR
