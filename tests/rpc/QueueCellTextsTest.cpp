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

// A text, a cell's bytes, and whether the cell decodes to the text as Text decodes it; a cell
// that is not well-formed UTF-8, or starts with a byte order mark, is never vouched for.
struct SameCase {
    const char16_t* text;
    const char* cell;
    bool same;
};

TEST(QueueCellTexts, ACellIsTheSameAsATextOnlyWhenItDecodesToIt) {
    const SameCase cases[] = {
        {u"", "", true},
        {u"Acme", "Acme", true},
        {u"Acme", "Acm", false},
        {u"Acm", "Acme", false},
        {u"Acme", "acme", false},
        {u"Müller – 😀", "M\xC3\xBCller \xE2\x80\x93 \xF0\x9F\x98\x80", true},
        {u"Muller – 😀", "M\xC3\xBCller \xE2\x80\x93 \xF0\x9F\x98\x80", false},
        {u"Müller – 😁", "M\xC3\xBCller \xE2\x80\x93 \xF0\x9F\x98\x80", false},
        {u"Accounts Payable Department, Building 7", "Accounts Payable Department, Building 7", true},
        {u"Accounts Payable Department, Building 7", "Accounts Payable Department, Building 8", false},
        {u"Accounts Payable Department, Building 7", "Accounts Payable Department, Building 77", false},
        {u"Accounts Payable Départment", "Accounts Payable D\xC3\xA9partment", true},
        {u"\uFFFE", "\xEF\xBF\xBE", true},
        // The bytes of a sequence are no characters of their own, also sixteen at a time and in
        // the last bytes of a long cell.
        {u"\u00C3\u00A9 Accounts Payable Dept", "\xC3\xA9 Accounts Payable Dept", false},
        {u"Accounts Payable Dept \u00C3\u00A9", "Accounts Payable Dept \xC3\xA9", false},
        {u"Accounts Payable Dept \u00E9", "Accounts Payable Dept \xC3\xA9", true},
        // A leading byte order mark goes in decoding; a later one stays.
        {u"\uFEFFInvoice", "\xEF\xBB\xBFInvoice", false},
        {u"Invoice", "\xEF\xBB\xBFInvoice", false},
        {u"A\uFEFF", "A\xEF\xBB\xBF", true},
        // Overlong, a surrogate, past U+10FFFF, cut short, a stray continuation byte.
        {u"\uFFFD\uFFFD", "\xC0\xAF", false},
        {u"\uFFFD\uFFFD\uFFFD", "\xED\xA0\x80", false},
        {u"\uFFFD\uFFFD\uFFFD\uFFFD", "\xF4\x90\x80\x80", false},
        {u"/", "\xC0\xAF", false},
        {u"\uFFFD", "\xE2\x80", false},
        {u"\uFFFD", "\x80", false},
        {u"\uFFFD", "\xFF", false},
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.cell);
        const QString text = QStringView(c.text).toString();
        EXPECT_EQ(FXQueueCellTexts::Same(text, c.cell), c.same);
        if (c.same) {
            EXPECT_EQ(FXQueueCellTexts().Text(0, c.cell), text);
        }
    }
}
