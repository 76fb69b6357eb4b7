// Where the lines of a section of the manual lie on its sheets, and where its sheets break.

#pragma once

#include <QList>
#include <QTextBlock>

class QTextDocument;

namespace manual {

// A line of the laid out document, where it lies and what it is part of.
struct LaidLine {
    QTextBlock block;
    int index; // among its block's lines
    qreal top; // in the document
    int sheet; // from 0
};

QList<LaidLine> LaidLines(const QTextDocument& document);

// Moves blocks of the document, laid out on sheets of its page size, to the top of a sheet until
// its sheets break where a reader expects: a heading keeps two lines of what follows it, a term
// the first line of its text and a lead-in the first line of its list; a paragraph's first line
// does not end a sheet nor its last line begin one; and the last sheet holds more than the last
// block (the link back to the contents), or than it and the last item of a list before it: a
// list that lies whole on the sheet before goes over whole with what it keeps.
void BreakSheets(QTextDocument& document);

} // namespace manual
