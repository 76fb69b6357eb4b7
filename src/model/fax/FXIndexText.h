#pragma once

#include <QDateTime>
#include <QString>

// The text conventions of the client's fax index lines: a TAB ends each field, the two
// characters backslash and "t" end each sub-field, dates are milliseconds since 1970 GMT and
// Booleans "true" or "false".
//
// Values are escaped so that no TAB, line break or inner separator can shift the fields that
// follow: backslash b for a backslash, n for LF, r for CR, h for TAB. The older versions' lines
// escaped only the line breaks of a multi-line value (an outgoing fax's comment, a recipient's
// "Address1") as backslash n, and every other backslash in them is the value's own.
//
// Escaped lines carry version words of their own, the older word with "e" appended, never a
// marker after the values: the version is the line's first field, written before any value, so
// no value of an older line, whatever TABs or backslashes it holds, can pass for it.
class FXIndexText {
public:
    static const QChar Tab;
    static const QString InnerSeparator;

    // How the values of a line were written.
    enum class Form { Older, Escaped };

    static QString Escape(const QString& value);
    // A value as it was before it was written in form.
    static QString Value(const QString& text, Form form);
    // The same for a multi-line value, whose line breaks older lines also wrote as backslash n.
    static QString MultilineValue(const QString& text, Form form);

    static QString Boolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    static bool IsTrue(const QString& text) {
        return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    }

    // The local moment in milliseconds since 1970 GMT, with the offset from GMT that was in
    // force at that moment; empty for no date.
    static QString Milliseconds(const QDateTime& dateTime);
    // The local moment of a stored millisecond count; no date for an empty field. A count
    // beyond the 64-bit range is logged and read as no date too, so that the fax stays readable.
    static QDateTime FromMilliseconds(const QString& text);

    // Steps through a line: each call gives the text up to the next separator, or the rest of
    // the line when none follows.
    class Reader {
    public:
        Reader(const QString& text, qsizetype start = 0) : mText(text), mPosition(start) {}
        QString Next(const QString& separator, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
        QString NextField() { return Next(QString(Tab)); }
        QString Rest() const { return mText.mid(mPosition); }
        bool AtEnd() const { return mPosition >= mText.size(); }

    private:
        QString mText;
        qsizetype mPosition;
    };

private:
    static QString Unescape(const QString& text);
};
