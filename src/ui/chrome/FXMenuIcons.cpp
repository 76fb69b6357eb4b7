/*
 * Turns the type and number of a menu icon into a QIcon, from the client's pictures or from a list
 * of registered icons that only grows, so numbers handed out stay valid.
 */
#include "FXMenuIcons.h"

#include <QList>
#include <QPixmap>

namespace {
QList<QIcon>& References() {
    static QList<QIcon> icons;
    return icons;
}
} // namespace

int FXMenuIcons::Reference(const QIcon& icon) {
    References().append(icon);
    // The size after appending is the number: the first icon gets 1 and is read back at index 0.
    return static_cast<int>(References().size());
}

QIcon FXMenuIcons::Icon(int type, int id) {
    if (type == 0) {
        const int index = id - kResourceBase;
        if (index < 0 || index >= FXPictures::Entries().size())
            return {};
        const QImage picture = FXPictures::Shared().Get(static_cast<FXPicture>(index));
        return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
    }
    if (type == 1 && id >= 1 && id <= References().size())
        return References()[id - 1];
    return {};
}
