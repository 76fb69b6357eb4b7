/*
 * Feeds vCard text to the parser and checks the people that come out: first which telephone
 * entries count as fax numbers and under which label, then how folded lines are put together
 * again. Each case holds one card and expects exactly one person and no reported problems.
 */
#include "platform/VCardFolder.h"

#include <gtest/gtest.h>

namespace {

// Each of the given lines has to bring its own line end, or END:VCARD would be glued to the last
// one.
QString Card(const QString& lines) {
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n") + lines + QStringLiteral("END:VCARD\r\n");
}

} // namespace

TEST(VCardFolder, FaxNumbersAreToldByTheirTypeOrTheirLabel) {
    struct Case {
        const char* what;
        QString lines;
        // label and number of each fax, in the card's order
        QStringList faxes;
    };
    // Several types are joined by a comma in the label, so TYPE=work;TYPE=fax gives "work,fax",
    // and "tel:" is cut from a number. A label of the card's own belongs to the TEL with the same
    // item prefix, whichever comes first, and loses its _$!< >!$_ wrapping.
    const Case cases[] = {
        {"types in one list, in two, quoted, bare",
         QStringLiteral(
             "TEL;TYPE=HOME,FAX:1\r\nTEL;TYPE=work;TYPE=fax:2\r\nTEL;VALUE=uri;TYPE=\"work,fax\":tel:+3\r\n"
             "TEL;FAX:4\r\n"),
         {"HOME,FAX", "1", "work,fax", "2", "work,fax", "+3", "FAX", "4"}},
        {"labels of the card's own",
         QStringLiteral("item1.TEL:5\r\nitem1.X-ABLabel:Telefax\r\n"
                        "item2.X-ABLabel:_$!<WorkFAX>!$_\r\nitem2.TEL:6\r\n"),
         {"Telefax", "5", "WorkFAX", "6"}},
        {"no fax",
         QStringLiteral("TEL;TYPE=VOICE:7\r\nitem1.TEL:8\r\nitem1.X-ABLabel:Faks\r\nTEL;TYPE=CELL:9\r\n"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::VCardFolder::Contents contents = platform::VCardFolder::ParseCards(Card(c.lines));
        ASSERT_EQ(contents.people.size(), 1);
        // Laid out flat as label, number, label, number, so one comparison checks count, order and
        // content.
        QStringList faxes;
        for (const platform::VCardFax& fax : contents.people[0].faxes)
            faxes << fax.label << fax.number;
        EXPECT_EQ(faxes, c.faxes);
        EXPECT_TRUE(contents.problems.isEmpty());
    }
}

TEST(VCardFolder, FoldedLinesAreJoinedWhateverTheLineEnds) {
    struct Case {
        const char* what;
        QString text;
        QString fullName;
        QString title;
    };
    // A line end followed by a blank or tab goes away together with that one character. So "Anna",
    // a line end and two blanks before "Ma" give "Anna Ma", with the second blank kept. The "ria"
    // after the empty line continues that empty line and does not reach the name.
    const Case cases[] = {
        {"CRLF and a blank",
         QStringLiteral("BEGIN:VCARD\r\nFN:Anna Ma\r\n ria\r\nTITLE:Boss\r\nEND:VCARD\r\n"), "Anna Maria",
         "Boss"},
        {"LF and a tab", QStringLiteral("BEGIN:VCARD\nFN:Anna Ma\n\tria\nTITLE:Bo\n ss\nEND:VCARD\n"),
         "Anna Maria", "Boss"},
        {"lone CR", QStringLiteral("BEGIN:VCARD\rFN:Anna Ma\r ria\rTITLE:Boss\rEND:VCARD\r"), "Anna Maria",
         "Boss"},
        {"only the first blank goes, each fold once",
         QStringLiteral("BEGIN:VCARD\r\nFN:Anna\r\n  Ma\r\n\r\n\tria\r\nTI\r\n TLE:Boss\r\nEND:VCARD\r\n"),
         "Anna Ma", "Boss"},
        {"a fold in the name and at the end of the file",
         QStringLiteral("BEGIN:VCARD\r\nF\r\n N:Anna Maria\r\nTITLE:Boss\r\nEND:VC\r\n\tARD\r\n "),
         "Anna Maria", "Boss"},
        {"a blank line's continuation stays off the line before",
         QStringLiteral("BEGIN:VCARD\nFN:Anna Maria\nTITLE:Boss\n\n \tNOTE:x\nEND:VCARD"), "Anna Maria",
         "Boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::VCardFolder::Contents contents = platform::VCardFolder::ParseCards(c.text);
        EXPECT_TRUE(contents.problems.isEmpty()) << contents.problems.join(u'\n').toStdString();
        // Ends the test before the first person is read from a list that may be empty.
        ASSERT_EQ(contents.people.size(), 1);
        EXPECT_EQ(contents.people[0].fullName, c.fullName);
        EXPECT_EQ(contents.people[0].title, c.title);
    }
}
