#include "SheetBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace manual {

namespace {

bool IsLastLine(const LaidLine& line) {
    return line.index == line.block.layout()->lineCount() - 1;
}

// The block that has to start a sheet so that the sheets break where a reader expects, or none:
// a heading or a paragraph's first line does not end a sheet, its last line does not begin one,
// and the last sheet holds more than its last line (the link back to the contents). Only a block
// that does not start a sheet already can move.
QTextBlock BlockToMove(const QList<LaidLine>& lines) {
    const auto movable = [&](const QTextBlock& block) {
        for (const LaidLine& line : lines) {
            if (line.block == block)
                return &line == &lines.front() ? false : (&line - 1)->sheet == line.sheet;
        }
        return false;
    };
    for (qsizetype at = 1; at < lines.size(); ++at) {
        const LaidLine& before = lines[at - 1];
        const LaidLine& after = lines[at];
        if (before.sheet == after.sheet)
            continue;
        const bool lastAlone = at == lines.size() - 1;
        const bool split = before.block == after.block;
        if (split && IsLastLine(after) && movable(after.block))
            return after.block;
        if ((lastAlone || (split && before.index == 0) || before.block.blockFormat().headingLevel() > 0) &&
            movable(before.block))
            return before.block;
    }
    return {};
}

} // namespace

QList<LaidLine> LaidLines(const QTextDocument& document) {
    const qreal height = document.pageSize().height();
    QList<LaidLine> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const qreal top = document.documentLayout()->blockBoundingRect(block).top();
        for (int index = 0; layout && index < layout->lineCount(); ++index) {
            const qreal line = top + layout->lineAt(index).y();
            lines.append({block, index, line, int(line / height)});
        }
    }
    return lines;
}

// Each move puts one more block at the top of a sheet, which stays there.
void BreakSheets(QTextDocument& document) {
    for (QTextBlock move = BlockToMove(LaidLines(document)); move.isValid();
         move = BlockToMove(LaidLines(document))) {
        QTextBlockFormat format = move.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(move).setBlockFormat(format);
    }
}

} // namespace manual
