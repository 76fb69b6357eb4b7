/*
 * Runs a table of delimited texts through FXImportRecord::FromText and compares the Fields of the
 * records it returns, in order, with lists written out by hand. The rows settle how the separator
 * is picked, which line ends count, and when a quote groups text or is an ordinary character.
 */
#include "model/addressbook/FXImportRecord.h"

#include <gtest/gtest.h>

TEST(ImportRecord, LinesAndFieldsOfADelimitedFile) {
    const struct {
        const char* what;
        const char* text;
        // One inner list per expected record. A blank line has no entry here, so a record made
        // from one would fail the row.
        QList<QStringList> records;
    } cases[] = {
        {"commas, an empty field between two", "Ann,Lee,,555-1234", {{"Ann", "Lee", "", "555-1234"}}},
        {"white space lines give no record", "  \n\t \nAnn\n\n", {{"Ann"}}},
        {"a tab anywhere makes it the only separator", "a,b\tc\nd,e", {{"a,b", "c"}, {"d,e"}}},
        {"lines are trimmed", "  Ann , Lee  \n", {{"Ann ", " Lee"}}},
        {"CR LF lines keep a lone LF", "a,b\r\nc\nd\r\n", {{"a", "b"}, {"c\nd"}}},
        {"CR lines", "a\rb,c\r", {{"a"}, {"b", "c"}}},
        {"a quoted separator", "\"Lee, Ann\",555", {{"Lee, Ann", "555"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\",x", {{"say \"hi\"", "\"", "x"}}},
        {"an empty quoted field", "\"\",x", {{"", "x"}}},
        {"a quoted line end", "\"1 Main St\nFlat 2\",NY\nBob", {{"1 Main St\nFlat 2", "NY"}, {"Bob"}}},
        {"a quoted tab in a tab file", "\"a\tb\"\tc\n\t\"d\te\"", {{"a\tb", "c"}, {"d\te"}}},
        {"a quoted field after leading blanks", "  \"a,b\",c", {{"a,b", "c"}}},
        {"text after the closing quote stays", "\"a\"b,c", {{"ab", "c"}}},
        {"a quote inside a field is a character", "5\" disk,x", {{"5\" disk", "x"}}},
        {"an unclosed quote is a character", "\"open,b\nc", {{"\"open", "b"}, {"c"}}},
    };
    for (const auto& c : cases) {
        // Collected afresh for each row, so the comparison covers the number of records too:
        // "a\rb,c\r" must give {a} and {b, c}.
        QList<QStringList> fields;
        for (const FXImportRecord& record : FXImportRecord::FromText(QString::fromUtf8(c.text)))
            fields << record.Fields;
        EXPECT_EQ(fields, c.records) << c.what;
    }
}
