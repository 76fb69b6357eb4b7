/*
 * Turns field values into text without real tabs or line breaks, and back. Both writers share one
 * scan and differ in how it writes a tab; both readers share one scan and differ in whether "\t"
 * is a tab or the end of a name. No state outlives a call: the reading position belongs to the
 * caller, so the group list reader can go on where the last name ended.
 */
#include "FXAddressBookEscapes.h"

namespace {

QString EscapeWith(const QString& value, QLatin1String tab) {
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            text += QLatin1String("\\\\");
            break;
        case u'\t':
            text += tab;
            break;
        case u'\n':
            text += QLatin1String("\\n");
            break;
        case u'\r':
            text += QLatin1String("\\r");
            break;
        default:
            text += c;
        }
    }
    return text;
}

// Reads the text up to its end, or in a group list up to the "\t" that ends a name; a
// backslash before any other character, or at the end, stands for itself.
QString UnescapeFrom(const QString& text, qsizetype& at, bool groupList) {
    QString value;
    while (at < text.size()) {
        const QChar c = text.at(at++);
        // The position is already past c, so reaching the size here means that c was the last
        // character and there is no next one to take.
        if (c != u'\\' || at == text.size()) {
            value += c;
            continue;
        }
        const QChar next = text.at(at++);
        switch (next.unicode()) {
        case u'\\':
            value += u'\\';
            break;
        case u'n':
            value += u'\n';
            break;
        case u'r':
            value += u'\r';
            break;
        case u'T':
            value += u'\t';
            break;
        case u't':
            // The position already stands behind the "\t", so the next call starts with the
            // following name.
            if (groupList)
                return value;
            value += u'\t';
            break;
        default:
            value += c;
            value += next;
        }
    }
    return value;
}

} // namespace

QString FXAddressBookEscapes::Escape(const QString& value) {
    return EscapeWith(value, QLatin1String("\\t"));
}

QString FXAddressBookEscapes::Unescape(const QString& text) {
    qsizetype at = 0;
    return UnescapeFrom(text, at, false);
}

QString FXAddressBookEscapes::FormatGroupList(const QStringList& names) {
    // The list opens with a "\t" too: the names A and B give "\tA\tB\t", and no names give "\t"
    // alone.
    QString text = QStringLiteral("\\t");
    for (const QString& name : names)
        text += EscapeWith(name, QLatin1String("\\T")) + QLatin1String("\\t");
    return text;
}

QStringList FXAddressBookEscapes::ParseGroupList(const QString& text) {
    QStringList names;
    qsizetype at = 0;
    while (at < text.size()) {
        const QString name = UnescapeFrom(text, at, true);
        // The opening "\t" reads as an empty name and is dropped here, so "\tA\tB\t" gives A and
        // B. A last name without its "\t" still counts.
        if (!name.isEmpty())
            names << name;
    }
    return names;
}
