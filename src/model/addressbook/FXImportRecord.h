#pragma once

#include <QList>
#include <QStringList>

// One line of a delimited text file whose contacts are being imported: its fields in column
// order, column N (counted from 1 by the user) at index N-1.
class FXImportRecord {
public:
    // The records of a whole file, in order. The separator is a tab when the text holds one
    // anywhere, else a comma; lines end at CR LF when the text holds that pair, else at CR when
    // it holds one, else at LF. A line is trimmed, and one left empty gives no record. A field
    // that starts with a double quote and has its closing one runs to that quote, separators
    // and line ends included, and reads without the enclosing quotes, a doubled quote within
    // reading as one; other fields read as they stand.
    static QList<FXImportRecord> FromText(const QString& text);

    // What trimming a line takes from its ends.
    enum class Trim {
        WhiteSpace,
        // White space but the tab, so that a tab-delimited line keeps its empty first and last
        // values; a line of white space alone still gives no record.
        AllButTabs
    };
    static QList<FXImportRecord> FromText(const QString& text, Trim trim);

    QStringList Fields;
};
