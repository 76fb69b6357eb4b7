#include "platform/VCardFolder.h"

#include <gtest/gtest.h>

namespace {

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
        QStringList faxes;
        for (const platform::VCardFax& fax : contents.people[0].faxes)
            faxes << fax.label << fax.number;
        EXPECT_EQ(faxes, c.faxes);
        EXPECT_TRUE(contents.problems.isEmpty());
    }
}
