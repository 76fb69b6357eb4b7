/*
 * Turns a folder of vCard files into a list of people. Read decodes each file and passes its text
 * to ParseCards, which undoes the folds, parses line by line and feeds a CardBuilder whatever
 * stands between a BEGIN and its END. Values stay escaped until the builder has split them into
 * components, because unescaping earlier would turn escaped separators into real ones. Trouble
 * with a single file or card becomes a line in problems and reading goes on; an existing folder
 * that cannot be read raises instead.
 */
#include "VCardFolder.h"

#include "PlatformExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace platform {

namespace {

// One content line: [group.]NAME;PARAM=VALUE;...:VALUE, the value still escaped.
struct ContentLine {
    // Upper-cased by ParseLine; ties a TEL line to the X-ABLABEL line of the same group, and is
    // empty for a line without one.
    QString group;
    QString name;
    // Kept in the card's own letter case, since they can end up as the label shown for a fax.
    QStringList types;
    bool preferred = false;
    QString value;
};

// Splits at the separator where no backslash escapes it, and, with quotes on, outside double
// quotes; the pieces keep their escapes.
QStringList SplitUnescaped(const QString& text, QChar separator, bool quotes = false) {
    QStringList pieces;
    QString piece;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash takes the next character along, so "a\;b;c" split at the semicolon gives
        // "a\;b" and "c". A backslash at the very end is an ordinary character.
        if (c == u'\\' && i + 1 < text.size()) {
            piece += c;
            piece += text.at(++i);
        } else if (quotes && c == u'"') {
            quoted = !quoted;
            piece += c;
        } else if (c == separator && !quoted) {
            pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece is added even when empty, so the result has at least one entry and ParseLine
    // may call first() unchecked.
    pieces << piece;
    return pieces;
}

QString Unescape(const QString& text) {
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash with nothing after it stands for itself.
        if (c != u'\\' || i + 1 == text.size()) {
            value += c;
            continue;
        }
        const QChar next = text.at(++i);
        value += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    }
    return value;
}

// A component of a structured value; its unescaped commas separate several values.
QString Component(const QStringList& components, int index) {
    // Cards may leave out trailing components; a missing one reads as empty.
    if (index >= components.size())
        return {};
    QStringList values;
    // Split first, unescape after: "Anna,Maria\, Jr" becomes "Anna Maria, Jr", the escaped comma
    // surviving as text.
    for (const QString& value : SplitUnescaped(components.at(index), u','))
        values << Unescape(value);
    return values.join(u' ');
}

QString Unquoted(QString text) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    return text;
}

std::optional<ContentLine> ParseLine(const QString& line) {
    // The name and parameters end at the first colon outside a quoted parameter value.
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'"')
            quoted = !quoted;
        else if (line.at(i) == u':' && !quoted) {
            colon = i;
            break;
        }
    }
    // No colon outside quotes, which includes a quote that is never closed: not a content line,
    // and ParseCards skips it.
    if (colon < 0)
        return std::nullopt;
    ContentLine content;
    content.value = line.mid(colon + 1);
    const QStringList parts = SplitUnescaped(line.left(colon), u';', true);
    QString name = parts.first();
    // "item1.TEL" gives group "ITEM1" and name "TEL". Upper case lets later comparisons ignore how
    // the card wrote them.
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        content.group = name.left(dot).toUpper();
        name = name.mid(dot + 1);
    }
    content.name = name.toUpper();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // In "TEL;WORK;FAX:123" neither parameter has an equals sign, so both WORK and FAX become
        // types.
        const qsizetype equals = parts.at(i).indexOf(u'=');
        // A parameter without a name is a type, as vCard 2.1 writes them.
        const QString key = equals < 0 ? QStringLiteral("TYPE") : parts.at(i).left(equals).toUpper();
        const QString values = equals < 0 ? parts.at(i) : parts.at(i).mid(equals + 1);
        if (key == QLatin1String("PREF")) {
            content.preferred = true;
        } else if (key == QLatin1String("TYPE")) {
            // TYPE=work,fax and TYPE="work,fax" alike.
            for (const QString& piece : SplitUnescaped(values, u',', true)) {
                // The outer split leaves a quoted "work,fax" whole; once its quotes are gone, this
                // one separates the two types.
                for (const QString& type : Unquoted(piece).split(u',')) {
                    const QString bare = type.trimmed();
                    // A "pref" type marks the line as preferred and is not kept as a type, so it
                    // never shows up in a fax label built from the types.
                    if (bare.compare(QLatin1String("pref"), Qt::CaseInsensitive) == 0)
                        content.preferred = true;
                    else if (!bare.isEmpty())
                        content.types << bare;
                }
            }
        }
    }
    return content;
}

// Apple's own labels stand between "_$!<" and ">!$_".
QString PlainLabel(const QString& label) {
    if (label.startsWith(QLatin1String("_$!<")) && label.endsWith(QLatin1String(">!$_")))
        return label.mid(4, label.size() - 8);
    return label;
}

bool MentionsFax(const QString& text) {
    return text.contains(QLatin1String("fax"), Qt::CaseInsensitive);
}

// The text with LF line ends (from CRLF, LF or a lone CR) and its folds undone: a line end
// followed by a blank or a tab continues the line before it, and both go. One pass, so that
// a large file costs no more than its length.
QString Unfolded(const QString& text) {
    QString unfolded;
    unfolded.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            unfolded += c;
            continue;
        }
        // CRLF must count as one line end; otherwise the LF would hide the blank that marks a
        // fold.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        // Just one blank or tab goes with the fold; further ones belong to the value, so "AB", a
        // line end and two blanks before "CD" give "AB CD".
        if (i + 1 < size && (text.at(i + 1) == u' ' || text.at(i + 1) == u'\t'))
            ++i;
        else
            unfolded += u'\n';
    }
    return unfolded;
}

// Collects one card's lines and makes the person at its end.
class CardBuilder {
public:
    void Add(const ContentLine& line) {
        if (line.name == QLatin1String("X-ABLABEL")) {
            mLabels.insert(line.group, PlainLabel(Unescape(line.value)));
        } else if (line.name == QLatin1String("TEL")) {
            // Kept until Build, as the label that makes a number a fax may come later in the card
            // than the number.
            mPhones << line;
        } else if (line.name == QLatin1String("EMAIL")) {
            Choose(mEmail, line);
        } else if (line.name == QLatin1String("ADR")) {
            Choose(mAddress, line);
        } else if (line.name == QLatin1String("N")) {
            const QStringList components = SplitUnescaped(line.value, u';');
            mPerson.lastName = Component(components, 0);
            mPerson.firstName = Component(components, 1);
            mPerson.middleName = Component(components, 2);
        } else if (line.name == QLatin1String("FN")) {
            mPerson.fullName = Unescape(line.value);
        } else if (line.name == QLatin1String("ORG")) {
            // The first component is the organisation's name; the units after it are not taken.
            mPerson.organisation = Component(SplitUnescaped(line.value, u';'), 0);
        } else if (line.name == QLatin1String("TITLE")) {
            mPerson.title = Unescape(line.value);
        } else if (line.name == QLatin1String("UID")) {
            mPerson.uid = Unescape(line.value);
        }
    }

    // Call it once, after the card's last line: it appends to mPerson's faxes, so a second call
    // would list them twice.
    VCardPerson Build() {
        for (const ContentLine& phone : std::as_const(mPhones)) {
            const QString label = mLabels.value(phone.group);
            const bool typedFax = std::any_of(phone.types.cbegin(), phone.types.cend(), MentionsFax);
            if (!typedFax && !MentionsFax(label))
                continue;
            QString number = Unescape(phone.value);
            if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            // Without a label the types serve as one, for example "work,fax".
            mPerson.faxes << VCardFax{label.isEmpty() ? phone.types.join(u',') : label, number};
        }
        if (mEmail)
            mPerson.email = Unescape(mEmail->value);
        if (mAddress) {
            const QStringList components = SplitUnescaped(mAddress->value, u';');
            // Components 0 and 1 of an ADR, the post office box and the extended address, are left
            // out.
            mPerson.street = Component(components, 2);
            mPerson.city = Component(components, 3);
            mPerson.region = Component(components, 4);
            mPerson.postalCode = Component(components, 5);
            mPerson.country = Component(components, 6);
        }
        return mPerson;
    }

private:
    // The first entry, unless a later one is the preferred one.
    static void Choose(std::optional<ContentLine>& chosen, const ContentLine& line) {
        // Among several preferred entries the first one stays.
        if (!chosen || (line.preferred && !chosen->preferred))
            chosen = line;
    }

    VCardPerson mPerson;
    QList<ContentLine> mPhones;
    QHash<QString, QString> mLabels;
    std::optional<ContentLine> mEmail;
    std::optional<ContentLine> mAddress;
};

} // namespace

QString VCardFolder::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("contacts"));
}

VCardFolder::Contents VCardFolder::Read() const {
    Contents contents;
    const QFileInfo folder(mFolder);
    if (!folder.exists())
        return contents;
    QDir dir(mFolder);
    if (!folder.isDir() || !folder.isReadable() || !dir.isReadable())
        throw IOException(QStringLiteral("The contacts folder %1 cannot be read").arg(mFolder), EACCES);
    // Hidden files are listed too, and sorting by name keeps the order of people the same from one
    // read to the next.
    for (const QString& name :
         dir.entryList({QStringLiteral("*.vcf")}, QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            contents.problems << QStringLiteral("The contacts file %1 cannot be opened").arg(path);
            continue;
        }
        const QByteArray bytes = file.readAll();
        // After a failed read the bytes may be empty or cut short, so the error state alone tells
        // this from a short file.
        if (file.error() != QFileDevice::NoError) {
            contents.problems << QStringLiteral("The contacts file %1 cannot be read").arg(path);
            continue;
        }
        QStringDecoder decoder(QStringConverter::Utf8);
        // Decoding happens in this conversion to QString, so hasError has to be asked after it.
        const QString text = decoder(bytes);
        if (decoder.hasError()) {
            contents.problems << QStringLiteral("The contacts file %1 is not UTF-8 text").arg(path);
            continue;
        }
        Contents cards = ParseCards(text);
        contents.people += cards.people;
        for (const QString& problem : std::as_const(cards.problems))
            contents.problems << path + QStringLiteral(": ") + problem;
    }
    return contents;
}

VCardFolder::Contents VCardFolder::ParseCards(const QString& text) {
    Contents contents;
    // Holds a value only between a card's BEGIN and END; lines outside a card are ignored.
    std::optional<CardBuilder> card;
    int number = 0;
    for (const QString& line : Unfolded(text).split(u'\n', Qt::SkipEmptyParts)) {
        const std::optional<ContentLine> content = ParseLine(line);
        if (!content)
            continue;
        const bool boundary =
            content->name == QLatin1String("BEGIN") || content->name == QLatin1String("END");
        // BEGIN and END of anything other than a VCARD neither open nor close a card.
        if (boundary && content->value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) != 0)
            continue;
        if (content->name == QLatin1String("BEGIN")) {
            // Reported before the count goes up, so the number is that of the unfinished card:
            // BEGIN, BEGIN, END reports card 1 and keeps card 2.
            if (card)
                contents.problems << QStringLiteral("card %1 has no end").arg(number);
            card.emplace();
            ++number;
        } else if (content->name == QLatin1String("END")) {
            if (card)
                contents.people << card->Build();
            card.reset();
        } else if (card) {
            card->Add(*content);
        }
    }
    // The text ended inside a card.
    if (card)
        contents.problems << QStringLiteral("card %1 has no end").arg(number);
    return contents;
}

} // namespace platform
