#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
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
    // Whether Text would give text for the cell, judged without decoding it. Exact: a cell
    // it cannot vouch for without decoding (not well-formed UTF-8, or starting with a byte
    // order mark) answers false.
    static bool Same(const QString& text, QByteArrayView cell);

private:
    // Copies of the looked-up cells, kept together in blocks: the list's bytes where a cell
    // first stood are cold by the time it repeats, and a block spares one allocation per key.
    QByteArrayView Keep(QByteArrayView cell);

    struct Entry {
        QByteArrayView cell;
        QString text;
    };
    // An open-addressing table of one column's texts: a slot holds an entry's hash and index,
    // so that a probe reads one small slot and compares bytes only on a likely match.
    struct Slot {
        uint32_t hash = 0;
        uint32_t entry = 0; // 0: free; else the entry's index plus one
    };
    struct Column {
        std::vector<Slot> places;
        std::vector<Entry> entries;
        qsizetype hits = 0;
        qsizetype misses = 0;
        bool shared = true;
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype used = 0;
    };
    // Adds the decoded cell to the column, unless the table is full there.
    void Insert(Column& texts, size_t hash, QByteArrayView cell, const QString& text);
    static void Grow(Column& texts);

    std::vector<Column> mColumns;
    std::vector<Block> mBlocks;
};
