#pragma once

#include <QString>
#include <QVariantMap>

// Copies of a dictionary and its one-string text form: per entry the key, a TAB, the value
// as text and a CR. Nothing is escaped; the form is kept as the stored files have it.
class DictionaryExtensions {
public:
    static QVariantMap Clone(const QVariantMap& source);
    // Does nothing when either is missing; otherwise target ends up holding exactly source.
    static void Copy(QVariantMap* target, const QVariantMap* source);
    static QString ToString(const QVariantMap& source);
    // Reads entries until a line that is not exactly key TAB value.
    static QVariantMap ToDictionary(const QString& text);
};
