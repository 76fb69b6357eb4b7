#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// The names, numbers and status words of a queue list repeat from row to row: equal cells of
// one column share one text, which keeps a long queue small and spares most allocations. A
// column whose cells hardly repeat (subjects) soon stops being looked up. One instance serves
// one thread.
class FXQueueCellTexts {
public:
    // The cell's UTF-8 bytes as text, the text of an equal earlier cell of the column if any.
    QString Text(int column, QByteArrayView cell);

private:
    // Copies of the looked-up cells, kept together in blocks: the list's bytes where a cell
    // first stood are cold by the time it repeats, and a block spares one allocation per key.
    QByteArrayView Keep(QByteArrayView cell);

    struct Column {
        QHash<QByteArrayView, QString> texts;
        qsizetype hits = 0;
        qsizetype misses = 0;
        bool shared = true;
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype used = 0;
    };
    std::vector<Column> mColumns;
    std::vector<Block> mBlocks;
};
