/*
 * Turns delimited text into records in two passes: Lines cuts the text at line ends outside quoted
 * fields, then FromText trims each line and SplitFields cuts it at the separators. Both passes
 * find the end of a quoted field with ClosingQuote and so agree on its extent. Separator and line
 * end are chosen once for the whole text. The views point into the caller's string, and characters
 * are copied only when the fields are made.
 */
#include "FXImportRecord.h"

#include <QStringView>

namespace {

const QChar kQuote = QLatin1Char('"');

// The quote that closes the quoted field opened at open, a doubled quote standing for one
// within it; -1 when none does, and the opening quote is then an ordinary character.
qsizetype ClosingQuote(QStringView text, qsizetype open) {
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text[i] != kQuote)
            continue;
        // In "a""b" opened at 0, the quotes at 2 and 3 are a pair and skipped, and 5 is returned.
        if (i + 1 < text.size() && text[i + 1] == kQuote) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

// The text cut at the line ends that stand outside quoted fields. A field starts a line, after
// any white space that trimming the line removes, or follows a separator.
QList<QStringView> Lines(QStringView text, QChar separator, QStringView lineEnd) {
    QList<QStringView> lines;
    qsizetype start = 0;
    bool fieldStart = true;
    bool blankSoFar = true;
    qsizetype i = 0;
    while (i < text.size()) {
        // Tested at each position outside a quoted field, before the character itself is looked
        // at, so that a line end never counts as field text.
        if (text.sliced(i).startsWith(lineEnd)) {
            lines << text.sliced(start, i - start);
            i += lineEnd.size();
            start = i;
            fieldStart = blankSoFar = true;
            continue;
        }
        const QChar c = text[i];
        if (fieldStart && c == kQuote) {
            if (const qsizetype closing = ClosingQuote(text, i); closing >= 0) {
                // Jumping past the closing quote hides the separators and line ends within the
                // field.
                i = closing + 1;
                fieldStart = blankSoFar = false;
                continue;
            }
        }
        if (c == separator)
            fieldStart = true;
        else if (!(blankSoFar && c.isSpace()))
            fieldStart = false;
        // Stays true through a line's leading white space, which lets an indented quote still open
        // a field.
        blankSoFar = blankSoFar && c.isSpace();
        ++i;
    }
    // Text that ends with a line end gives an empty last line here, which FromText drops.
    lines << text.sliced(start);
    return lines;
}

QStringList SplitFields(QStringView line, QChar separator) {
    QStringList fields;
    qsizetype i = 0;
    while (true) {
        QString field;
        if (i < line.size() && line[i] == kQuote) {
            if (const qsizetype closing = ClosingQuote(line, i); closing >= 0) {
                field = line.sliced(i + 1, closing - i - 1).toString();
                field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
                i = closing + 1;
            }
        }
        qsizetype end = line.indexOf(separator, i);
        if (end < 0)
            end = line.size();
        // Text between the closing quote and the separator is joined on: "a"b reads as ab.
        field += line.sliced(i, end - i);
        fields << field;
        // A separator at the very end does not stop the loop: the line a, takes one more pass,
        // which adds an empty second field.
        if (end == line.size())
            return fields;
        i = end + 1;
    }
}

QStringView Trimmed(QStringView line, FXImportRecord::Trim trim) {
    if (trim == FXImportRecord::Trim::WhiteSpace)
        return line.trimmed();
    // With tabs kept, a line of tab, a, tab yields three fields, the outer two empty; trimming all
    // white space would leave one and shift the columns.
    const auto trimmed = [](QChar c) {
        return c.isSpace() && c != QLatin1Char('\t');
    };
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && trimmed(line[start]))
        ++start;
    while (end > start && trimmed(line[end - 1]))
        --end;
    const QStringView kept = line.sliced(start, end - start);
    return kept.trimmed().isEmpty() ? QStringView() : kept;
}

} // namespace

QList<FXImportRecord> FXImportRecord::FromText(const QString& text) {
    return FromText(text, Trim::WhiteSpace);
}

QList<FXImportRecord> FXImportRecord::FromText(const QString& text, Trim trim) {
    const QChar separator = text.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(',');
    // The pair is looked for first, since text that holds it also holds a CR and would otherwise
    // be cut there, leaving an LF at the start of the next line.
    const QString lineEnd = text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n")
                            : text.contains(QLatin1Char('\r'))    ? QStringLiteral("\r")
                                                                  : QStringLiteral("\n");
    QList<FXImportRecord> records;
    for (QStringView line : Lines(text, separator, lineEnd)) {
        line = Trimmed(line, trim);
        if (!line.isEmpty())
            records.append(FXImportRecord{SplitFields(line, separator)});
    }
    return records;
}
