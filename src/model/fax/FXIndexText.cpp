/*
 * Turns values into the text of index lines and back. Writing replaces backslash, LF, CR and TAB
 * with two-character codes; reading undoes that, or for older lines leaves the text alone except
 * for the line breaks of multi-line values. Reader only cuts a line into pieces and decodes
 * nothing, so a piece still has to go through Value or MultilineValue.
 */
#include "FXIndexText.h"

#include "base/AppServices.h"
#include "model/LeadingNumber.h"

const QChar FXIndexText::Tab = QLatin1Char('\t');
const QString FXIndexText::InnerSeparator = QStringLiteral("\\t");

QString FXIndexText::Escape(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            // The backslash needs a code too: C:\temp becomes C:\btemp, which no longer holds the
            // inner separator.
            escaped += QStringLiteral("\\b");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\h");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString FXIndexText::Unescape(const QString& text) {
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        QChar plain;
        if (c == QLatin1Char('\\')) {
            switch (next.unicode()) {
            case 'b':
                plain = QLatin1Char('\\');
                break;
            case 'n':
                plain = QLatin1Char('\n');
                break;
            case 'r':
                plain = QLatin1Char('\r');
                break;
            case 'h':
                plain = QLatin1Char('\t');
                break;
            default:
                break;
            }
        }
        // Null means no known code was found: the backslash stays as text, also when it is the
        // last character.
        if (plain.isNull()) {
            value += c;
        } else {
            value += plain;
            // Skips the code's letter, so that it is not read again: \bn gives a backslash and an
            // n, not a line break.
            ++i;
        }
    }
    return value;
}

QString FXIndexText::Value(const QString& text, Form form) {
    return form == Form::Escaped ? Unescape(text) : text;
}

QString FXIndexText::MultilineValue(const QString& text, Form form) {
    if (form == Form::Escaped)
        return Unescape(text);
    QString value = text;
    return value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QString FXIndexText::Milliseconds(const QDateTime& dateTime) {
    return dateTime.isValid() ? QString::number(dateTime.toMSecsSinceEpoch()) : QString();
}

QDateTime FXIndexText::FromMilliseconds(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    const double milliseconds = LeadingNumber::Double(text);
    // 2^63, exactly a double: the counts below it and from -2^63 on convert to qint64.
    constexpr double Limit = 9223372036854775808.0;
    // Negated so that a NaN, which fails both comparisons, is refused as well. The upper bound is
    // exclusive because 2^63 itself does not fit a qint64.
    if (!(milliseconds >= -Limit && milliseconds < Limit)) {
        AppServices::Log(
            QStringLiteral(
                "An index date of %1 ms lies beyond the dates a fax can have; it is read as no date")
                .arg(milliseconds, 0, 'g', 3));
        return {};
    }
    return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), Qt::LocalTime);
}

QString FXIndexText::Reader::Next(const QString& separator, Qt::CaseSensitivity sensitivity) {
    // An empty field and the end of the line both give an empty string; AtEnd, asked before the
    // call, tells them apart. A separator at the very end yields no further empty field.
    if (mPosition >= mText.size())
        return {};
    const qsizetype end = mText.indexOf(separator, mPosition, sensitivity);
    QString field;
    if (end < 0) {
        field = mText.mid(mPosition);
        mPosition = mText.size();
    } else {
        field = mText.mid(mPosition, end - mPosition);
        mPosition = end + separator.size();
    }
    return field;
}
