#pragma once

#include <QCursor>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QString>

#include <memory>

// Accessor name, then either the desktop's cursor shape or our picture file with its hot spot
// (the pencil's tip, the centre of a square, a stamp's top-left corner, where it lands). A shape
// may have a picture too, for a drag, which shows pictures only.
#define NV_CURSORS(X)                                                                                        \
    X(EraseCursor, Qt::BitmapCursor, "EraseCursor.png", 16, 16)                                              \
    X(GrabCursor, Qt::ClosedHandCursor, "GrabCursor.png", 0, 0)                                              \
    X(PanCursor, Qt::OpenHandCursor, "", 0, 0)                                                               \
    X(PencilCursor, Qt::BitmapCursor, "PencilCursor.png", 1, 30)                                             \
    X(TextCursor, Qt::IBeamCursor, "", 0, 0)                                                                 \
    X(WhiteoutCursor, Qt::BitmapCursor, "WhiteoutCursor.png", 16, 16)                                        \
    X(Stamp1Cursor, Qt::BitmapCursor, "Stamp1Cursor.png", 0, 0)                                              \
    X(Stamp2Cursor, Qt::BitmapCursor, "Stamp2Cursor.png", 0, 0)                                              \
    X(Stamp3Cursor, Qt::BitmapCursor, "Stamp3Cursor.png", 0, 0)                                              \
    X(Stamp4Cursor, Qt::BitmapCursor, "Stamp4Cursor.png", 0, 0)                                              \
    X(Stamp5Cursor, Qt::BitmapCursor, "Stamp5Cursor.png", 0, 0)

enum class FXCursor {
#define NV_CURSOR_ID(name, shape, file, x, y) name,
    NV_CURSORS(NV_CURSOR_ID)
#undef NV_CURSOR_ID
};

// The page tools' cursors, made once at start-up (they need the GUI application) and released
// at quit. A cursor whose picture could not be read is none, and its users fall back to their
// default cursor.
class FXCursors {
public:
    struct Entry {
        const char* name;
        Qt::CursorShape shape;
        const char* file;
        int hotX;
        int hotY;
    };
    static const QList<Entry>& Entries();

    static FXCursors& Shared();

    // Makes every cursor, with the pictures from folder.
    void Make(const QString& folder);
    // Drops every cursor, in the order of the table.
    void Release();
    const QCursor* Get(FXCursor cursor);
    // The cursor's picture, a shape's included; null where it has none.
    QPixmap Picture(FXCursor cursor);

private:
    QMutex mMutex;
    QList<std::shared_ptr<QCursor>> mCursors;
    QList<QPixmap> mPictures;
};

#define NV_CURSOR_ACCESSOR(name, shape, file, x, y) const QCursor* name();
NV_CURSORS(NV_CURSOR_ACCESSOR)
#undef NV_CURSOR_ACCESSOR
