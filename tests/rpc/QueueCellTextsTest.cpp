#include "rpc/FXQueueCellTexts.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

// Many distinct cells, each seen twice: every lookup answers the cell's own text, and the
// second sight of a cell answers the very text of the first, also across the table's growth.
TEST(QueueCellTexts, EqualCellsOfAColumnShareOneTextAndOtherCellsKeepTheirOwn) {
    FXQueueCellTexts texts;
    std::vector<QByteArray> cells;
    for (int i = 0; i < 3000; ++i)
        cells.push_back("Sender " + QByteArray::number(i) + (i % 7 ? "" : " – Müller"));
    std::vector<QString> first;
    for (const QByteArray& cell : cells)
        first.push_back(texts.Text(3, cell));
    for (size_t i = 0; i < cells.size(); ++i) {
        const QString again = texts.Text(3, cells[i]);
        ASSERT_EQ(again, QString::fromUtf8(cells[i]));
        EXPECT_EQ(again.constData(), first[i].constData()) << i;
    }
    EXPECT_NE(texts.Text(4, cells[0]).constData(), first[0].constData()) << "columns share nothing";
    EXPECT_TRUE(texts.Text(3, QByteArrayView()).isEmpty());
}
