#include "rpc/FXQueueCellTexts.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

// Many distinct cells, each seen twice in a row and once more at the end: every lookup
// answers the cell's own text, and a cell seen again answers the very text of its first
// sight, also across the table's growth.
TEST(QueueCellTexts, EqualCellsOfAColumnShareOneTextAndOtherCellsKeepTheirOwn) {
    FXQueueCellTexts texts;
    std::vector<QByteArray> cells;
    for (int i = 0; i < 3000; ++i)
        cells.push_back("Sender " + QByteArray::number(i) + (i % 7 ? "" : " – Müller"));
    std::vector<QString> first;
    for (const QByteArray& cell : cells) {
        first.push_back(texts.Text(3, cell));
        ASSERT_EQ(first.back(), QString::fromUtf8(cell));
        EXPECT_EQ(texts.Text(3, cell).constData(), first.back().constData());
    }
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(texts.Text(3, cells[i]).constData(), first[i].constData()) << i;
    EXPECT_NE(texts.Text(4, cells[0]).constData(), first[0].constData()) << "columns share nothing";
    EXPECT_TRUE(texts.Text(3, QByteArrayView()).isEmpty());
}
