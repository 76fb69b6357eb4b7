#pragma once

#include <QByteArray>
#include <QString>

// Mac OS Roman as Apple maps it: the bytes the server hashes a password from, and the text of
// the older release's address books.
class MacRoman {
public:
    // A character without a form there becomes "?".
    static QByteArray Encode(const QString& text);
    // Every byte has its character.
    static QString Decode(const QByteArray& bytes);
};
