/*
 * Checks that fax dates pass between the server's Greenwich time and the user's local time at the
 * offset in force on each date itself. Tables of matching pairs drive both directions: kMoments
 * for dates read, kWritten for dates sent, kLocalFields for dates that a reply gives in local
 * time. The BerlinDates tests go through account requests against the simulator and compare the
 * model with the server's record. The LocalDates tests hand bytes straight to the list parser and
 * the reply reader, so they set the zone themselves.
 */
#include "QueueFixture.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXQueueListParser.h"
#include "rpc/xmlrpc/XMLRPC_Array.h"
#include "rpc/xmlrpc/XMLRPC_Date.h"
#include "rpc/xmlrpc/XMLRPC_ReplyReader.h"
#include "support/LocalZone.h"
#include "support/OnWorker.h"

#include <QJsonArray>

// Berlin changes to summer time at 01:00 GMT on the last Sunday of March (29 March 2026) and
// back at 01:00 GMT on the last Sunday of October (25 October 2026).
namespace {

// A server date and the local date it reads as.
struct Moment {
    const char* gmt;
    QDate date;
    QTime time;
    // Seconds east of Greenwich. Date and time alone can't tell the two 02:30s of 25 October
    // apart: 00:30 GMT has 7200 here, 01:30 GMT has 3600.
    int offset;
};

// The second and third entries lie one second apart around the spring change: 00:59:59 plus 3600
// is 01:59:59, 01:00:00 plus 7200 is 03:00. The zone test below picks them by index, so keep the
// order.
const Moment kMoments[] = {
    {"20260328T12:00:00", QDate(2026, 3, 28), QTime(13, 0), 3600},
    {"20260329T00:59:59", QDate(2026, 3, 29), QTime(1, 59, 59), 3600},
    {"20260329T01:00:00", QDate(2026, 3, 29), QTime(3, 0), 7200},
    // Greenwich time in the hour that Berlin's clocks skip.
    {"20260329T02:30:00", QDate(2026, 3, 29), QTime(4, 30), 7200},
    {"20260701T12:00:00", QDate(2026, 7, 1), QTime(14, 0), 7200},
    // Berlin's 02:30 of 25 October comes twice: in summer time, then in winter time.
    {"20261025T00:30:00", QDate(2026, 10, 25), QTime(2, 30), 7200},
    {"20261025T00:59:59", QDate(2026, 10, 25), QTime(2, 59, 59), 7200},
    {"20261025T01:00:00", QDate(2026, 10, 25), QTime(2, 0), 3600},
    {"20261025T01:30:00", QDate(2026, 10, 25), QTime(2, 30), 3600},
    {"20261230T09:15:00", QDate(2026, 12, 30), QTime(10, 15), 3600},
};

// A local date as the user gives it, and the server date it goes out as.
struct Written {
    QDate date;
    QTime time;
    const char* gmt;
};

// Local times that the changes skip or repeat are left out, as they name no single moment. 25
// October 01:59:59 is still summer time, so two hours come off and the server's date falls on the
// 24th; 03:00 is winter time and loses one hour.
const Written kWritten[] = {
    {QDate(2026, 3, 28), QTime(9, 0), "20260328T08:00:00"},
    {QDate(2026, 3, 29), QTime(1, 59, 59), "20260329T00:59:59"},
    {QDate(2026, 3, 29), QTime(3, 0), "20260329T01:00:00"},
    {QDate(2026, 3, 30), QTime(9, 0), "20260330T07:00:00"},
    {QDate(2026, 10, 25), QTime(1, 59, 59), "20261024T23:59:59"},
    {QDate(2026, 10, 25), QTime(3, 0), "20261025T02:00:00"},
    {QDate(2026, 10, 26), QTime(9, 0), "20261026T08:00:00"},
};

// Local date fields as a reply's dateTime.iso8601 carries them, and Berlin's offset then; 0 in
// the hours of the changes, which name no moment or two, as Qt's local time reads them. Winter
// and summer alternate, on either side of both changes.
struct LocalFields {
    const char* text;
    int offset;
};

const LocalFields kLocalFields[] = {
    {"20260115T12:00:00", 3600}, {"20260701T12:00:00", 7200}, {"20260327T12:00:00", 3600},
    {"20260331T12:00:00", 7200}, {"20260329T01:59:59", 3600}, {"20260329T03:00:00", 7200},
    {"20260329T02:30:00", 0},    {"20261028T12:00:00", 3600}, {"20261022T12:00:00", 7200},
    {"20261025T03:00:00", 3600}, {"20261025T01:59:59", 7200}, {"20261025T02:30:00", 0},
    {"20261230T09:15:00", 3600}, {"20260815T23:59:59", 7200},
};

// QDateTime compares moments, not fields, so the last check ties the value to the Greenwich text,
// while the first three cover what the user would be shown.
void ExpectLocal(const QDateTime& value, const Moment& moment) {
    SCOPED_TRACE(moment.gmt);
    EXPECT_EQ(value.date(), moment.date);
    EXPECT_EQ(value.time(), moment.time);
    EXPECT_EQ(value.offsetFromUtc(), moment.offset);
    // For 20260329T01:00:00, left(8) gives 20260329 and mid(9) skips the T and gives 01:00:00.
    const QString gmt = QString::fromLatin1(moment.gmt);
    EXPECT_EQ(value, QDateTime(QDate::fromString(gmt.left(8), QStringLiteral("yyyyMMdd")),
                               QTime::fromString(gmt.mid(9), QStringLiteral("HH:mm:ss")), Qt::UTC));
}

std::vector<FXIncomingRow> IncomingRowsOf(const QByteArray& list) {
    std::vector<FXIncomingRow> rows;
    FXQueueListParser::ReadIncomingRows(list, FXQueueListParser::IncomingHeaders(list),
                                        [&rows](FXIncomingRow&& row) { rows.push_back(std::move(row)); });
    return rows;
}

// A list of count rows, row i dated kMoments[i % count of moments].
QByteArray DatedList(int count) {
    QByteArray list = "ID\tDate\tSubject\n";
    for (int i = 0; i < count; ++i)
        list += QByteArray::number(i) + '\t' + kMoments[i % std::size(kMoments)].gmt +
                "\tA subject long enough that a few thousand rows make a list of several pieces\n";
    return list;
}

} // namespace

class BerlinDates : public QueueTest {
protected:
    // The outgoing item 7 as the server holds it, dated gmt.
    void SetOutgoingDate(const char* gmt) {
        auto item = Outgoing(7, QStringLiteral("Contract"));
        item[QStringLiteral("Date")] = QString::fromLatin1(gmt);
        SetQueues({}, {item});
    }
    // Takes the fax by position, so SetOutgoingDate has to run first to put the one item there.
    std::shared_ptr<FXOutgoingFax> ListOutgoingFax() {
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        return account->OutgoingQueue()->Fax(0);
    }
    void SetDetailsDate(const std::shared_ptr<FXOutgoingFax>& fax, const QDateTime& date) {
        auto contact = std::make_shared<FXContact>();
        contact->SetValue(QStringLiteral("FullName"), QStringLiteral("Harbour Legal"));
        OnWorker([&] {
            FXAccountRequests(account).SetFaxDetails(fax, QStringLiteral("Contract"), QStringLiteral("demo"),
                                                     contact, date);
        });
    }
    // Reads the simulator's record, not the model, so that an error made on the way out can't be
    // hidden by the same error on the way back.
    QString ServerDate() const {
        return ServerItem(QStringLiteral("outgoing"), 7).value(QStringLiteral("Date")).toString();
    }

    // Built after the QueueTest base and before the test body, so a QDateTime made in a test is in
    // Berlin time.
    LocalZone berlin{"Europe/Berlin"};
};

// One listing holds all the moments, in both queues, so a single offset applied to a whole list
// would fail.
TEST_F(BerlinDates, QueueListsShowEachDateAtTheOffsetInForceOnIt) {
    QJsonArray incoming;
    QJsonArray outgoing;
    for (int i = 0; i < int(std::size(kMoments)); ++i) {
        auto in = Incoming(i + 1, QStringLiteral("In"));
        in[QStringLiteral("Date")] = QString::fromLatin1(kMoments[i].gmt);
        incoming.append(in);
        auto out = Outgoing(i + 101, QStringLiteral("Out"));
        out[QStringLiteral("Date")] = QString::fromLatin1(kMoments[i].gmt);
        outgoing.append(out);
    }
    SetQueues(incoming, outgoing);
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    for (int i = 0; i < int(std::size(kMoments)); ++i) {
        // Found by ID, not by position, so the order in which a queue keeps its faxes doesn't
        // matter; the assertion guards the dereference after it.
        ASSERT_NE(account->IncomingQueue()->FaxWithID(FXFaxID(i + 1)), nullptr);
        ExpectLocal(account->IncomingQueue()->FaxWithID(FXFaxID(i + 1))->DateTime(), kMoments[i]);
        ASSERT_NE(account->OutgoingQueue()->FaxWithID(FXFaxID(i + 101)), nullptr);
        ExpectLocal(account->OutgoingQueue()->FaxWithID(FXFaxID(i + 101))->DateTime(), kMoments[i]);
    }
}

TEST_F(BerlinDates, DetailsReadEachDateAtTheOffsetInForceOnIt) {
    // None of kMoments, so already the first details reply has to change the fax's date.
    SetOutgoingDate("20260101T00:00:00");
    const auto fax = ListOutgoingFax();
    for (const Moment& moment : kMoments) {
        SetOutgoingDate(moment.gmt);
        OnWorker([&] { FXAccountRequests(account).GetFaxDetails(fax); });
        ExpectLocal(fax->DateTime(), moment);
    }
}

// Covers both ways a local date goes out: as a change to a listed fax and as the send time of a
// new one.
TEST_F(BerlinDates, ChangedDetailsAndSentFaxesCarryEachLocalDateInGreenwichTime) {
    SetOutgoingDate("20260101T00:00:00");
    const auto listed = ListOutgoingFax();
    for (const Written& written : kWritten) {
        SCOPED_TRACE(written.gmt);
        const QDateTime local(written.date, written.time);
        SetDetailsDate(listed, local);
        EXPECT_EQ(ServerDate(), QLatin1String(written.gmt));
        EXPECT_EQ(listed->DateTime(), local);

        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetSubject(QStringLiteral("Scheduled"));
        fax->SetDateTime(local);
        fax->AppendRecipient(std::make_shared<FXContact>(), FXFax::ModeTo);
        OnWorker([&] { FXAccountRequests(account).SendFax(fax); });
        const QJsonArray sends = ServerQueues().value(QStringLiteral("sends")).toArray();
        ASSERT_FALSE(sends.isEmpty());
        EXPECT_EQ(sends.last()[QStringLiteral("request")][QStringLiteral("SendDateTime")].toString(),
                  QLatin1String(written.gmt));
    }
}

TEST_F(BerlinDates, ADateReadFromTheServerGoesBackAsTheSameGreenwichTime) {
    // Also each of the two local 02:30s of the autumn change keeps its own moment.
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.gmt);
        SetOutgoingDate(moment.gmt);
        // Listed anew each round, so that the date sent back is one read from the server. 00:30
        // and 01:30 GMT of 25 October both show 02:30; unless the fax keeps more than these
        // fields, both would go back as the same time.
        const auto fax = ListOutgoingFax();
        SetDetailsDate(fax, fax->DateTime());
        EXPECT_EQ(ServerDate(), QLatin1String(moment.gmt));
    }
}

TEST(LocalDates, ALongListReadOnSeveralThreadsGivesEveryRowTheOffsetOfItsDate) {
    const LocalZone berlin("Europe/Berlin");
    const QByteArray list = DatedList(5000);
    // Guards the test's premise: a list under 262144 bytes might not be split, and the threads
    // would go untested.
    ASSERT_GT(list.size(), 4 << 16) << "the list is read in pieces";
    const auto rows = IncomingRowsOf(list);
    ASSERT_EQ(rows.size(), 5000u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectLocal(rows[i].dateTime, kMoments[i % std::size(kMoments)]);
    }
}

TEST(LocalDates, AChangeOfTheSystemsZoneTakesEffectWithTheNextList) {
    const QByteArray list = DatedList(std::size(kMoments));
    {
        // The block ends London's zone before Berlin's is set. An offset remembered from the first
        // list would leave the second an hour behind.
        const LocalZone london("Europe/London");
        const auto rows = IncomingRowsOf(list);
        // 01:00 GMT of 29 March starts London's summer time too.
        EXPECT_EQ(rows[1].dateTime.offsetFromUtc(), 0);
        EXPECT_EQ(rows[2].dateTime.offsetFromUtc(), 3600);
    }
    const LocalZone berlin("Europe/Berlin");
    const auto rows = IncomingRowsOf(list);
    for (size_t i = 0; i < rows.size(); ++i)
        ExpectLocal(rows[i].dateTime, kMoments[i]);
}

TEST(LocalDates, AReplysDatesReadEachAtTheOffsetInForceOnItInAnyOrder) {
    const LocalZone berlin("Europe/Berlin");
    QByteArray values;
    // Three rounds: later dates find the offsets that earlier ones measured.
    for (int round = 0; round < 3; ++round) {
        for (const LocalFields& fields : kLocalFields)
            values += QByteArray("<value><dateTime.iso8601>") + fields.text + "</dateTime.iso8601></value>";
    }
    const auto reply =
        XMLRPC_ReplyReader("<?xml version='1.0'?><methodResponse><params><param><value><array><data>" +
                           values + "</data></array></value></param></params></methodResponse>")
            .Read();
    const auto dates = std::dynamic_pointer_cast<XMLRPC_Array>(reply.result);
    ASSERT_TRUE(dates);
    ASSERT_EQ(dates->Count(), 3 * int(std::size(kLocalFields)));
    for (int i = 0; i < dates->Count(); ++i) {
        const LocalFields& fields = kLocalFields[i % std::size(kLocalFields)];
        SCOPED_TRACE(fields.text);
        const QDateTime value = std::dynamic_pointer_cast<XMLRPC_Date>(dates->Item(i))->Value();
        // Qt's own reading of the text as local time is the measure, also for 02:30 on the two
        // days of change.
        const QDateTime text =
            QDateTime::fromString(QString::fromLatin1(fields.text), QStringLiteral("yyyyMMddTHH:mm:ss"));
        // The skipped 02:30 of 29 March may be no valid time to Qt; the reader then has to agree,
        // and just its fields are compared.
        ASSERT_EQ(value.isValid(), text.isValid());
        EXPECT_EQ(value.date(), text.date());
        EXPECT_EQ(value.time(), text.time());
        if (!text.isValid())
            continue;
        EXPECT_EQ(value, text);
        EXPECT_EQ(value.offsetFromUtc(), fields.offset ? fields.offset : text.offsetFromUtc());
    }
}
