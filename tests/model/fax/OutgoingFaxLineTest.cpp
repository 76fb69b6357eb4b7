#include "FaxTestSupport.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingFaxLine.h"
#include "model/fax/FXSentFaxesFolder.h"

#include "support/TestServices.h"

#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

const QString Awkward = QStringLiteral("a\tb\r\nc\rd\ne \\t f \\n g \\ h");

std::shared_ptr<FXContact> FullContact(const QString& prefix) {
    auto contact = std::make_shared<FXContact>();
    for (const char* field :
         {"FullName", "Salutation", "FirstName", "LastName",   "CountryCode", "AreaCode", "FaxNumber",
          "Company",  "Title",      "Category",  "Alternate",  "PhoneNumber", "Email",    "Address2",
          "City",     "State",      "Country",   "PostalCode", "Custom1",     "Custom2",  "Custom3"})
        contact->SetValue(QLatin1String(field), prefix + QLatin1String(field));
    contact->SetValue(QStringLiteral("Address1"), prefix + QStringLiteral("Street 1\nFloor 2"));
    contact->SetValue(QStringLiteral("SmartDialing"), true);
    return contact;
}

std::shared_ptr<FXOutgoingFax> FullFax() {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetID(FXFaxID(12345));
    fax->SetServerAddress(QStringLiteral("fax.example.org"));
    fax->SetServerName(QStringLiteral("Office\tServer"));
    fax->SetAccountName(QStringLiteral("jane"));
    fax->SetSender(QStringLiteral("Jane \\ Doe"));
    fax->SetSubject(QStringLiteral("Offer \\t 7"));
    fax->SetComment(Awkward);
    fax->AppendRecipient(FullContact(QStringLiteral("one ")), FXFax::ModeCC);
    fax->AppendRecipient(FullContact(QStringLiteral("two\t")), FXFax::ModeDont);
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetPageCount(3);
    attachment->SetDeleteAfterSending(true);
    attachment->SetOriginalFilepath(QStringLiteral("/docs/Offer\\t.odt"));
    attachment->SetRenderedFilepath(QStringLiteral("/cache/Offer.nvt"));
    attachment->SetName(QStringLiteral("Offer\tfinal"));
    attachment->SetType(QStringLiteral("image/tiff"));
    fax->AppendAttachment(attachment);
    fax->SetDateTime(QDateTime(QDate(2026, 7, 14), QTime(9, 30, 15)));
    fax->SetPriority(2);
    fax->SetStandard(true);
    fax->SetCoverPage(4);
    fax->SetConfidential(true);
    fax->SetAlias(QStringLiteral("J\\D"));
    fax->SetFineResolution(true);
    fax->SetBilling(
        {QStringLiteral("B1\n"), QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("B4")});
    fax->SetCover(QStringLiteral("Formal\t"));
    fax->SetLineUse(2);
    fax->SetPhoneCardInfo(QStringLiteral("card\\t9"));
    fax->SetSendMode(3);
    return fax;
}

std::shared_ptr<FXOutgoingFax> Read(const QString& line) {
    auto fax = std::make_shared<FXOutgoingFax>();
    EXPECT_TRUE(fax->Parse(line)) << line.toStdString();
    return fax;
}

// A line as older clients wrote it: fields joined by TAB, each followed by one.
QString OldLine(const QStringList& fields) {
    QString line;
    for (const QString& field : fields)
        line += field + QLatin1Char('\t');
    return line;
}

QString OldContact(const QString& name, const QString& extra = {}) {
    QStringList values(24, QString());
    values[0] = name;
    values[4] = QStringLiteral("false");
    values[13] = name + QStringLiteral("@example.org");
    values[14] = QStringLiteral("Line 1\\nLine 2");
    QString record = QStringLiteral("Contact\\t");
    for (const QString& value : values)
        record += value + QStringLiteral("\\t");
    return record + extra;
}

const QString OldProperties = QStringLiteral("FaxProperties\\t86400000\\t1\\ttrue\\t2\\tfalse\\tAl\\t");
const QString OldAttachment =
    QStringLiteral("Attachment\\t2\\tfalse\\t/o/A.doc\\t/r/A.nvt\\tA\\timage/tiff\\t");

} // namespace

TEST(OutgoingFaxLine, EveryFieldSurvivesTheRoundTripEscapesIncluded) {
    TestServices services;
    const auto source = FullFax();
    const QString line = source->Format();
    EXPECT_TRUE(line.startsWith(QStringLiteral("1.0e\t12345\t")));
    EXPECT_TRUE(line.endsWith(QLatin1Char('\t')));
    EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));

    const auto fax = Read(line);
    EXPECT_EQ(fax->ID(), FXFaxID(12345));
    EXPECT_EQ(fax->ServerAddress(), source->ServerAddress());
    EXPECT_EQ(fax->ServerName(), source->ServerName());
    EXPECT_EQ(fax->AccountName(), source->AccountName());
    EXPECT_EQ(fax->Sender(), source->Sender());
    EXPECT_EQ(fax->Subject(), source->Subject());
    EXPECT_EQ(fax->Comment(), Awkward);
    ASSERT_EQ(fax->RecipientCount(), 2);
    for (int i = 0; i < 2; ++i) {
        for (const QString& key : source->Recipient(i)->GetDictionary()->keys()) {
            if (key == QStringLiteral("Version"))
                continue;
            EXPECT_EQ(fax->Recipient(i)->Value(key), source->Recipient(i)->Value(key)) << key.toStdString();
        }
        EXPECT_EQ(fax->RecipientMode(i), source->RecipientMode(i));
    }
    ASSERT_EQ(fax->AttachmentCount(), 1);
    const auto attachment = fax->Attachment(0);
    EXPECT_EQ(attachment->PageCount(), 3);
    EXPECT_TRUE(attachment->DeleteAfterSending());
    EXPECT_EQ(attachment->OriginalFilepath(), QStringLiteral("/docs/Offer\\t.odt"));
    EXPECT_EQ(attachment->RenderedFilepath(), QStringLiteral("/cache/Offer.nvt"));
    EXPECT_EQ(attachment->Name(), QStringLiteral("Offer\tfinal"));
    EXPECT_EQ(attachment->Type(), QStringLiteral("image/tiff"));
    EXPECT_EQ(fax->DateTime(), source->DateTime());
    EXPECT_EQ(fax->Priority(), 2);
    EXPECT_TRUE(fax->Standard());
    EXPECT_EQ(fax->CoverPage(), 4);
    EXPECT_TRUE(fax->Confidential());
    EXPECT_EQ(fax->Alias(), QStringLiteral("J\\D"));
    EXPECT_TRUE(fax->FineResolution());
    EXPECT_EQ(fax->Billing(), (QStringList{"B1\n", "B2", "B3"}));
    EXPECT_EQ(fax->Cover(), QStringLiteral("Formal\t"));
    EXPECT_EQ(fax->LineUse(), 2);
    EXPECT_EQ(fax->PhoneCardInfo(), QStringLiteral("card\\t9"));
    EXPECT_EQ(fax->SendMode(), 3);
    // Written again, the line is the same.
    EXPECT_EQ(fax->Format(), line);
}

TEST(OutgoingFaxLine, ASentFaxIsWrittenWithoutItsAccount) {
    TestServices services;
    auto sent = std::make_shared<FXSentFaxesFolder>(FreshFolder(QStringLiteral("line-sent")));
    const auto fax = FullFax();
    sent->Append(fax);
    const QString line = fax->Format();
    EXPECT_TRUE(line.startsWith(QStringLiteral("1.01e\t12345\tJane \\b Doe\tOffer \\bt 7\t")))
        << line.toStdString();
    const auto back = Read(line);
    EXPECT_EQ(back->Sender(), fax->Sender());
    EXPECT_TRUE(back->AccountName().isEmpty() && back->ServerAddress().isEmpty());
}

TEST(OutgoingFaxLine, AnEmptyFaxWritesEveryFixedField) {
    TestServices services;
    FXOutgoingFax fax;
    fax.SetDateTime(QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc()));
    EXPECT_EQ(fax.Format(),
              QStringLiteral("1.0e\t0\t\t\t\t\t\t\t"
                             "FaxProperties\\t0\\t0\\tfalse\\t0\\tfalse\\t\\tfalse\\t\t\t\t\t\t0\t\t1\t"));
    FXOutgoingFax undated;
    EXPECT_TRUE(Read(undated.Format())->DateTime().isNull());
}

// The ID field as a line holds it, and as the line read and written again holds it: the text
// of an ID comes back as it stands, any other text as no ID, never as a number near it.
TEST(OutgoingFaxLine, TheIDFieldReadsBackAsWrittenOrAsNoID) {
    TestServices services;
    FXOutgoingFax empty;
    empty.SetDateTime(QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc()));
    const QString rest = empty.Format().section(QLatin1Char('\t'), 2);
    const struct {
        QString field;
        const char* written;
    } cases[] = {
        {QStringLiteral("12345"), "12345"},
        {QStringLiteral("0"), "0"},
        {QStringLiteral("2147483647"), "2147483647"},
        {QString(), "0"},
        {QStringLiteral("4e2"), "0"},
        {QStringLiteral("12.7"), "0"},
        {QStringLiteral("-5"), "0"},
        {QStringLiteral("9007199254740993"), "0"},
        // Read as infinity, this was written as "inf", which read back as 0.
        {QString(400, QLatin1Char('9')), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.left(20).toStdString());
        const QString line = QStringLiteral("1.0e\t") + c.field + QLatin1Char('\t') + rest;
        const QString written = Read(line)->Format();
        EXPECT_EQ(written.section(QLatin1Char('\t'), 1, 1), QLatin1String(c.written));
        EXPECT_EQ(Read(written)->Format(), written);
    }
}

struct OldLineCase {
    const char* name;
    QString line;
    QString sender, account, comment;
    int recipients, attachments;
    QString mode;
    int lineUse, sendMode;
};

class OlderLines : public ::testing::TestWithParam<OldLineCase> {};

void PrintTo(const OldLineCase& c, std::ostream* out) {
    *out << c.name;
}

TEST_P(OlderLines, ReadAsTheirVersionSays) {
    TestServices services;
    services.SetText(QStringLiteral("ComposerEmailAsCC"), QStringLiteral("Cc"));
    const OldLineCase& c = GetParam();
    EXPECT_TRUE(FXOutgoingFaxLine::KnownVersion(c.line));
    const auto fax = Read(c.line);
    EXPECT_EQ(fax->Sender(), c.sender);
    EXPECT_EQ(fax->AccountName(), c.account);
    EXPECT_EQ(fax->Comment(), c.comment);
    ASSERT_EQ(fax->RecipientCount(), c.recipients);
    EXPECT_EQ(fax->AttachmentCount(), c.attachments);
    if (c.recipients > 0) {
        EXPECT_EQ(fax->RecipientMode(0), c.mode);
        EXPECT_EQ(fax->Recipient(0)->Value(QStringLiteral("Address1")).toString(),
                  QStringLiteral("Line 1\nLine 2"));
        EXPECT_FALSE(fax->Recipient(0)->Value(QStringLiteral("SmartDialing")).toBool());
    }
    EXPECT_EQ(fax->LineUse(), c.lineUse);
    EXPECT_EQ(fax->SendMode(), c.sendMode);
    EXPECT_FALSE(fax->FineResolution());
    EXPECT_EQ(fax->DateTime(), QDateTime::fromMSecsSinceEpoch(86400000, QTimeZone::utc()));
}

INSTANTIATE_TEST_SUITE_P(
    , OlderLines,
    ::testing::Values(
        OldLineCase{"v09",
                    OldLine({"0.9", "7", "srv", "Server", "Jo", "jo", "Subj", "old\\nbreak", OldContact("A"),
                             OldAttachment, OldProperties, "", "", "", "Cover", "2", "", "3"}),
                    "Jo", "jo", "old\nbreak", 1, 1, FXFax::ModeTo, 2, 3},
        OldLineCase{"v10i",
                    OldLine({"1.0i", "7", "srv", "Server", "Jo", "jo", "Subj", "", OldContact("A"),
                             OldAttachment, OldProperties, "", "", "", "Cover", "2", "", "3"}),
                    "Jo", "jo", "", 1, 0, FXFax::ModeTo, 2, 3},
        OldLineCase{"v101",
                    OldLine({"1.01", "7", "Jo", "Subj", "c", OldContact("A"), OldContact("B"), OldProperties,
                             "", "", "", "Cover", "1", "card", "2"}),
                    "Jo", "", "c", 2, 0, FXFax::ModeTo, 1, 2},
        // A mode stored as a display text is still understood.
        OldLineCase{"displaymode",
                    OldLine({"1.01", "7", "Jo", "Subj", "c", OldContact("A", "Cc\\t"), OldProperties, "", "",
                             "", "Cover", "1", "card", "2"}),
                    "Jo", "", "c", 1, 0, FXFax::ModeCC, 1, 2},
        // A line that ends after the cover field keeps the defaults of the fields after it.
        OldLineCase{
            "endsaftercover",
            OldLine({"1.0", "7", "srv", "Server", "Jo", "jo", "Subj", "", OldProperties, "", "", ""}) +
                QStringLiteral("Cover"),
            "Jo",
            "jo",
            "",
            0,
            0,
            {},
            0,
            1},
        OldLineCase{"endsaftercovertab",
                    OldLine({"1.0", "7", "srv", "Server", "Jo", "jo", "Subj", "", OldProperties, "", "", "",
                             "Cover"}),
                    "Jo",
                    "jo",
                    "",
                    0,
                    0,
                    {},
                    0,
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// Older lines hold their backslashes as they stand; only the comment's and "Address1"'s line
// breaks were written as "\n".
TEST(OutgoingFaxLine, OlderLinesReadTheirBackslashesAsWritten) {
    TestServices services;
    const auto plain = [](const char* field) {
        return QStringLiteral("C:\\bin\\new\\h\\r\\ ") + QLatin1String(field);
    };
    const QString multiline = QStringLiteral("C:\\bin\\h\\r\\n2nd");
    const QString multilineRead = QStringLiteral("C:\\bin\\h\\r\n2nd");
    const char* const contactFields[] = {
        "FullName",    "Salutation", "FirstName", "LastName", "SmartDialing", "CountryCode",
        "AreaCode",    "FaxNumber",  "Company",   "Title",    "Category",     "Alternate",
        "PhoneNumber", "Email",      "Address1",  "Address2", "City",         "State",
        "Country",     "PostalCode", "Custom1",   "Custom2",  "Custom3"};
    QString contact = QStringLiteral("Contact\\t");
    for (const char* field : contactFields) {
        const QString value = qstrcmp(field, "SmartDialing") == 0 ? QStringLiteral("true")
                              : qstrcmp(field, "Address1") == 0   ? multiline
                                                                  : plain(field);
        contact += value + QStringLiteral("\\t");
    }
    const QString attachment = QStringLiteral("Attachment\\t2\\tfalse\\t") + plain("Original") +
                               QStringLiteral("\\t") + plain("Rendered") + QStringLiteral("\\t") +
                               plain("Name") + QStringLiteral("\\t") + plain("Type") + QStringLiteral("\\t");
    const QString properties = QStringLiteral("FaxProperties\\t86400000\\t1\\ttrue\\t2\\tfalse\\t") +
                               plain("Alias") + QStringLiteral("\\t");

    struct Version {
        const char* word;
        bool account, attachments;
    };
    for (const Version& version : {Version{"0.9", true, true}, Version{"1.0", true, true},
                                   Version{"1.0i", true, false}, Version{"1.01", false, true}}) {
        SCOPED_TRACE(version.word);
        QStringList fields{QLatin1String(version.word), QStringLiteral("7")};
        if (version.account)
            fields << plain("Address") << plain("Server") << plain("Sender") << plain("Account");
        else
            fields << plain("Sender");
        fields << plain("Subject") << multiline << contact << attachment << properties << plain("B1")
               << plain("B2") << plain("B3") << plain("Cover") << QStringLiteral("2") << plain("Card")
               << QStringLiteral("3");
        const auto fax = Read(OldLine(fields));

        EXPECT_EQ(fax->ServerAddress(), version.account ? plain("Address") : QString());
        EXPECT_EQ(fax->ServerName(), version.account ? plain("Server") : QString());
        EXPECT_EQ(fax->AccountName(), version.account ? plain("Account") : QString());
        EXPECT_EQ(fax->Sender(), plain("Sender"));
        EXPECT_EQ(fax->Subject(), plain("Subject"));
        EXPECT_EQ(fax->Comment(), multilineRead);
        ASSERT_EQ(fax->RecipientCount(), 1);
        for (const char* field : contactFields) {
            const QVariant value = fax->Recipient(0)->Value(QLatin1String(field));
            if (qstrcmp(field, "SmartDialing") == 0)
                EXPECT_TRUE(value.toBool());
            else
                EXPECT_EQ(value.toString(), qstrcmp(field, "Address1") == 0 ? multilineRead : plain(field))
                    << field;
        }
        ASSERT_EQ(fax->AttachmentCount(), version.attachments ? 1 : 0);
        if (version.attachments) {
            EXPECT_EQ(fax->Attachment(0)->OriginalFilepath(), plain("Original"));
            EXPECT_EQ(fax->Attachment(0)->RenderedFilepath(), plain("Rendered"));
            EXPECT_EQ(fax->Attachment(0)->Name(), plain("Name"));
            EXPECT_EQ(fax->Attachment(0)->Type(), plain("Type"));
        }
        EXPECT_EQ(fax->Alias(), plain("Alias"));
        EXPECT_EQ(fax->Billing(), (QStringList{plain("B1"), plain("B2"), plain("B3")}));
        EXPECT_EQ(fax->Cover(), plain("Cover"));
        EXPECT_EQ(fax->PhoneCardInfo(), plain("Card"));
        EXPECT_EQ(fax->SendMode(), 3);
    }
}

TEST(OutgoingFaxLine, RefusesLinesWithoutAField) {
    TestServices services;
    FXOutgoingFax fax;
    EXPECT_FALSE(fax.Parse(QString()));
    EXPECT_FALSE(fax.Parse(QStringLiteral("1.0 but no tab")));
    EXPECT_FALSE(FXOutgoingFaxLine::KnownVersion(QStringLiteral("2.0\t7\tJo\t")));
    EXPECT_EQ(fax.RecipientCount(), 0);
}

// Milliseconds since 1970 GMT with the offset in force on the fax's own date, not today's.
TEST(OutgoingFaxLine, DatesUseTheOffsetOfTheirOwnDay) {
    TestServices services;
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    for (const QDateTime& utc : {QDateTime(QDate(2026, 1, 15), QTime(12, 0), QTimeZone::utc()),
                                 QDateTime(QDate(2026, 7, 15), QTime(12, 0), QTimeZone::utc())}) {
        FXOutgoingFax fax;
        fax.SetDateTime(utc.toLocalTime());
        const QString line = fax.Format();
        EXPECT_TRUE(
            line.contains(QStringLiteral("FaxProperties\\t") + QString::number(utc.toMSecsSinceEpoch())))
            << line.toStdString();
        EXPECT_EQ(Read(line)->DateTime().toUTC(), utc);
        EXPECT_EQ(Read(line)->DateTime().time().hour(), utc.date().month() == 7 ? 14 : 13);
    }
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}
