#include "SheetBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>

namespace manual {

namespace {

bool IsLastLine(const LaidLine& line) {
    return line.index == line.block.layout()->lineCount() - 1;
}

// A term's text is set in under the term before it.
bool IsTermText(const QTextBlock& block) {
    const QTextBlock term = block.previous();
    return term.isValid() && !block.textList() &&
           block.blockFormat().leftMargin() > term.blockFormat().leftMargin();
}

// The first item of a bulleted or numbered list, or a term after no other term's text.
bool BeginsList(const QTextBlock& block) {
    if (const QTextList* list = block.textList())
        return list->itemNumber(block) == 0;
    return IsTermText(block.next()) && !IsTermText(block.previous());
}

// How many lines of what follows the block have to stay on its sheet: two after a heading, the
// first of its text after a term and the first of its list after a lead-in.
int LinesKept(const QTextBlock& block) {
    if (block.blockFormat().headingLevel() > 0)
        return 2;
    const QTextBlock next = block.next();
    return IsTermText(next) || (!block.textList() && BeginsList(next)) ? 1 : 0;
}

// The first line of the block; none when it is not laid out.
const LaidLine* FirstLine(const QList<LaidLine>& lines, const QTextBlock& block) {
    for (const LaidLine& line : lines) {
        if (line.block == block)
            return &line;
    }
    return nullptr;
}

// The block that has to start a sheet so that the sheets break where a reader expects, or none.
// Only a block that does not start a sheet already can move.
QTextBlock BlockToMove(const QList<LaidLine>& lines) {
    const auto movable = [&](const QTextBlock& block) {
        const LaidLine* line = FirstLine(lines, block);
        return line && line != &lines.front() && (line - 1)->sheet == line->sheet;
    };
    // The first item of the block's list when the whole list lies on the block's sheet and can
    // go over whole; else none.
    const auto wholeList = [&](const LaidLine& last) {
        const QTextList* list = last.block.textList();
        const QTextBlock first = list ? list->item(0) : QTextBlock();
        const LaidLine* line = FirstLine(lines, first);
        return line && line->sheet == last.sheet && movable(first) ? first : QTextBlock();
    };
    for (qsizetype at = 1; at < lines.size(); ++at) {
        const LaidLine& before = lines[at - 1];
        const LaidLine& after = lines[at];
        if (before.sheet == after.sheet)
            continue;
        const bool split = before.block == after.block;
        if (split && IsLastLine(after) && movable(after.block))
            return after.block;
        const bool lastAlone = at == lines.size() - 1;
        // The link back takes a list that fits on its sheet along whole rather than split.
        if (const QTextBlock list = lastAlone ? wholeList(before) : QTextBlock(); list.isValid())
            return list;
        const bool lastItemAlone =
            after.index == 0 && after.block.textList() && after.block.next() == lines.back().block;
        if ((lastAlone || lastItemAlone || (split && before.index == 0)) && movable(before.block))
            return before.block;
        // A block that keeps lines after it, on this sheet's last lines or split by the break.
        for (qsizetype back = 1; back <= 2 && back <= at; ++back) {
            const LaidLine& line = lines[at - back];
            const int kept = LinesKept(line.block);
            const qsizetype following = IsLastLine(line) ? back - 1 : -1;
            if (kept > 0 && following < kept && line.sheet == before.sheet && movable(line.block))
                return line.block;
        }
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

// Each move ends a sheet earlier than before and leaves the sheets before it as they were, so the
// moves come to an end. A block that an earlier move put at the top of the next sheet follows the
// moved one again: blocks that keep together go over together.
void BreakSheets(QTextDocument& document) {
    const auto breakBefore = [](const QTextBlock& block, bool always) {
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(always ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        QTextCursor(block).setBlockFormat(format);
    };
    QSet<int> moved;
    for (;;) {
        const QList<LaidLine> lines = LaidLines(document);
        const QTextBlock move = BlockToMove(lines);
        if (!move.isValid())
            return;
        const auto first = std::find_if(lines.cbegin(), lines.cend(),
                                        [&](const LaidLine& line) { return line.block == move; });
        const auto next = std::find_if(first, lines.cend(),
                                       [&](const LaidLine& line) { return line.sheet != first->sheet; });
        if (next != lines.cend() && next->index == 0 && moved.remove(next->block.blockNumber()))
            breakBefore(next->block, false);
        breakBefore(move, true);
        moved.insert(move.blockNumber());
    }
}

} // namespace manual
