/*
 * Copies string-keyed maps and converts them to and from a flat text, in which every value comes
 * back as a string whatever type it had.
 */
#include "DictionaryExtensions.h"

QVariantMap DictionaryExtensions::Clone(const QVariantMap& source) {
    return source;
}

void DictionaryExtensions::Copy(QVariantMap* target, const QVariantMap* source) {
    if (!target || !source)
        return;
    *target = *source;
}

QString DictionaryExtensions::ToString(const QVariantMap& source) {
    QString text;
    for (auto entry = source.cbegin(); entry != source.cend(); ++entry)
        text += entry.key() + QLatin1Char('\t') + entry.value().toString() + QLatin1Char('\r');
    return text;
}

QVariantMap DictionaryExtensions::ToDictionary(const QString& text) {
    QVariantMap dictionary;
    const QStringList lines = text.split(QLatin1Char('\r'));
    // Since each entry ends in a CR, the last piece of the split is empty; it has one field, not
    // two, and so ends the loop.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() != 2)
            break;
        dictionary.insert(fields[0], fields[1]);
    }
    return dictionary;
}
