#pragma once

#include <QHash>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <memory>

class FXObject;
Q_DECLARE_METATYPE(std::shared_ptr<FXObject>)

// The payload of a drag between list boxes, filled by the source's controller and read by
// the target's: "ItemCount", "Item1" .. "ItemN" and "Account".
class FXDrag {
public:
    int Count() const { return static_cast<int>(mItems.size()); }
    // An invalid value when the key was never set.
    QVariant Item(const QString& key) const { return mItems.value(key); }
    void SetItem(const QString& key, const QVariant& value) { mItems.insert(key, value); }
    // The picture the pointer shows while the rows move; null for the desktop's own.
    QPixmap Cursor() const { return mCursor; }
    void SetCursor(const QPixmap& cursor) { mCursor = cursor; }

private:
    QHash<QString, QVariant> mItems;
    QPixmap mCursor;
};
