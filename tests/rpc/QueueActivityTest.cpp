/*
 * Checks how the queue activity command asks the simulated server for faxes that arrived or ended
 * since a given time, and how it turns the tab-separated lists it gets back into faxes in the
 * account's two queues. Server state is prepared through the simulator, as queue changes, literal
 * list texts or faults, before GetActivity runs the command on a worker. Results are then read
 * from the account's queues as one-line texts, and from the simulator's record of requests. A run
 * appends to the queues, so a test with several runs either empties them in between or counts on
 * the earlier faxes.
 */
#include "QueueFixture.h"

#include "base/FXExceptions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "platform/HttpTransfer.h"
#include "platform/PlatformExceptions.h"
#include "rpc/commands/FXGetQueueActivityCmd.h"
#include "support/OnWorker.h"

#include <QJsonDocument>

namespace {
// A fax as one line of its fields, so that a table can name what a list makes of its records.
QString Recipients(const FXFax& fax) {
    // The brackets tell a fax without recipients, which gives an empty text, from a fax with one
    // nameless recipient, which gives "[]". The expected rows below rely on that difference.
    QStringList names;
    for (int i = 0; i < fax.RecipientCount(); ++i)
        names << QLatin1Char('[') + fax.Recipient(i)->Value(QStringLiteral("FullName")).toString() +
                     QLatin1Char(']');
    return names.join(QString());
}

QString Described(const FXIncomingFax& fax) {
    // Each arg call fills the lowest-numbered markers still left, so the order of the calls is the
    // order of the fields. The time is turned to UTC to keep the rows independent of the machine's
    // time zone, and an invalid time prints as an empty field.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(fax.ID().Text())
        .arg(fax.DateTime().toUTC().toString(Qt::ISODate), Recipients(fax), fax.Subject())
        .arg(fax.State())
        .arg(fax.Status())
        .arg(fax.PageCount())
        .arg(fax.Size());
}

QString Described(const FXOutgoingFax& fax) {
    // The second template numbers its markers from %1 again and is filled on its own before the
    // two halves are joined. The row ends with the status message and then "private" or nothing,
    // so an ordinary fax without a message ends in "||".
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(fax.ID().Text())
               .arg(fax.DateTime().toUTC().toString(Qt::ISODate), fax.Sender(), Recipients(fax),
                    fax.Subject())
               .arg(fax.State())
               .arg(fax.Status())
               .arg(fax.Position())
               .arg(fax.Priority()) +
           QStringLiteral("|mode %1|%2|%3")
               .arg(fax.SendMode())
               .arg(fax.StatusMessage(), fax.Confidential() ? QStringLiteral("private") : QString());
}

QStringList IncomingFaxes(const FXAccount& account) {
    QStringList faxes;
    for (int i = 0; i < account.IncomingQueue()->Count(); ++i) {
        const auto fax = account.IncomingQueue()->Fax(i);
        // Checked here so that each test that lists faxes also checks that they are marked as
        // remote.
        EXPECT_TRUE(fax->Remote());
        faxes << Described(*fax);
    }
    return faxes;
}

QStringList OutgoingFaxes(const FXAccount& account) {
    QStringList faxes;
    for (int i = 0; i < account.OutgoingQueue()->Count(); ++i) {
        const auto fax = account.OutgoingQueue()->Fax(i);
        EXPECT_TRUE(fax->Remote());
        faxes << Described(*fax);
    }
    return faxes;
}

QStringList IDs(const QStringList& described) {
    QStringList ids;
    for (const QString& fax : described)
        ids << fax.section(QLatin1Char('|'), 0, 0);
    // The ID is the text before the first bar: "3|2026-12-30T09:15:00Z|[demo]" gives "3".
    return ids;
}

// A reply that names the lists the server serves at these paths; an empty path names none.
QString ActivityReply(const QString& incoming, const QString& outgoing) {
    // The result member is there whether or not a list is named, so a reply without lists still
    // reads as a success.
    QString members = QStringLiteral("<member><name>result</name><value><int>0</int></value></member>");
    for (const auto& [name, path] : {std::pair(QStringLiteral("InQueueURI"), incoming),
                                     std::pair(QStringLiteral("OutQueueURI"), outgoing)}) {
        if (!path.isEmpty())
            members += QStringLiteral("<member><name>%1</name><value><string>%2</string></value></member>")
                           .arg(name, path);
    }
    return QStringLiteral("<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>%1"
                          "</struct></value></param></params></methodResponse>")
        .arg(members);
}
} // namespace

class QueueActivity : public QueueTest {
protected:
    QueueActivity() {
        // The message text is set to its own key, so that the test of a refused request can
        // compare the exception's message with a known value.
        services.SetText(QStringLiteral("CmdGetQueueActivityFailedMessage"),
                         QStringLiteral("CmdGetQueueActivityFailedMessage"));
    }

    // An exception from the command reaches the caller of this method, which the tests of failing
    // runs depend on. The faxes found end up in the queues of the fixture's account.
    void GetActivity(const QDateTime& since) {
        OnWorker([&] { FXGetQueueActivityCmd(account, since).Run(session); });
    }

    // The parameters of the last activity request.
    QJsonObject LastRequest() const {
        const QJsonArray requests = simulator.Requests();
        // Walks backwards from the end, so the first match is the latest request. Without a match
        // the result is an empty object, whose missing members equal neither true nor false and
        // read as 0 through toInt.
        for (auto request = requests.end(); request != requests.begin();) {
            const QJsonObject seen = (--request)->toObject();
            if (seen.value(QStringLiteral("key")) == QStringLiteral("cmdGetQueueActivity"))
                return seen.value(QStringLiteral("params")).toArray().first().toObject();
        }
        return {};
    }

    // The server's activity reply named lists of these texts; empty for a list not named.
    void ServeLists(const QString& incoming, const QString& outgoing) {
        QJsonObject files;
        // The test is for null, not for empty: a text that is empty but not null would still be
        // served and named in the reply.
        if (!incoming.isNull())
            files.insert(QStringLiteral("/activity/in"), QJsonObject{{QStringLiteral("content"), incoming}});
        if (!outgoing.isNull())
            files.insert(QStringLiteral("/activity/out"), QJsonObject{{QStringLiteral("content"), outgoing}});
        simulator.MergeData({{QStringLiteral("files"), files}});
        // The reply is set as a fixed answer, so the simulator's own queues play no part in these
        // lists. It names the paths without the leading slash under which the files are stored.
        simulator.SetFault(QStringLiteral("cmdGetQueueActivity"),
                           {{QStringLiteral("reply"),
                             ActivityReply(incoming.isNull() ? QString() : QStringLiteral("activity/in"),
                                           outgoing.isNull() ? QString() : QStringLiteral("activity/out"))}});
    }

    // Starts from an ordinary outgoing record and replaces only its state. The status text
    // therefore stays "Queued", as the expected rows show even for faxes that have ended.
    static QJsonObject Ended(int id, int state, const QString& owner = QStringLiteral("demo")) {
        QJsonObject fax = QueueTest::Outgoing(id, QStringLiteral("Ended %1").arg(id), owner);
        fax[QStringLiteral("State")] = state;
        return fax;
    }
};

TEST_F(QueueActivity, ListsWhatArrivedAndWhatEndedWithinThePeriodOfTheUsersOwnOrEveryones) {
    // Data items have no activity: they happened before the server's run.
    SetQueues({QueueTest::Incoming(1, QStringLiteral("Old"))}, {Ended(70, 4)});
    QJsonObject lastHour = QueueTest::Incoming(2, QStringLiteral("An hour ago"));
    // An hour back lies far outside the 60 seconds asked for below, so fax 2 must not appear in
    // any of the listings.
    lastHour[QStringLiteral("Activity")] = double(QDateTime::currentSecsSinceEpoch() - 3600);
    auto rejected = Ended(73, 8);
    rejected[QStringLiteral("Reason")] = QStringLiteral("Wrong number");
    // Fax 76 belongs to another user, so it is expected only once everyone's activity is asked
    // for. Its private mark then hides the subject and the addressee.
    auto theirs = Ended(76, 16, QStringLiteral("reception"));
    theirs[QStringLiteral("Private")] = true;
    // What is added here counts as activity from now. Fax 71 has state 0, has not ended and is
    // expected in no listing, while 75 has state 2 | 16 = 18 and is listed because a further bit
    // beside 16 does not keep a fax from counting as ended.
    simulator.ChangeQueues(
        {{QStringLiteral("incoming"),
          QJsonObject{
              {QStringLiteral("add"),
               QJsonArray{lastHour, QueueTest::Incoming(3, QStringLiteral("New")),
                          QueueTest::Incoming(4, QStringLiteral("Theirs"), QStringLiteral("reception"))}}}},
         {QStringLiteral("outgoing"),
          QJsonObject{{QStringLiteral("add"), QJsonArray{Ended(71, 0), Ended(72, 4), rejected, Ended(74, 16),
                                                         Ended(75, 2 | 16), theirs}}}}});
    // A change is activity too: the fax of the data ends now.
    simulator.ChangeQueues(
        {{QStringLiteral("outgoing"),
          QJsonObject{{QStringLiteral("change"), QJsonArray{QJsonObject{{"ID", 70}, {"Status", "Sent"}}}}}}});

    // Taken before the since time is computed, so that the measured span covers all the time by
    // which the requested period can have grown.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    GetActivity(QDateTime::currentDateTime().addSecs(-60));
    const qint64 took = QDateTime::currentMSecsSinceEpoch() - before;
    const QJsonObject request = LastRequest();
    EXPECT_GE(request.value(QStringLiteral("WithinSeconds")).toInt(), 62) << "two seconds' margin";
    // The period is 60 seconds plus the margin of 2, and the upper bound allows one more second
    // for rounding plus the whole seconds the run took. A run of 400 ms may ask for 62 or 63, one
    // of 2100 ms for up to 65.
    EXPECT_LE(request.value(QStringLiteral("WithinSeconds")).toInt(), 63 + took / 1000);
    EXPECT_EQ(request.value(QStringLiteral("AllIncoming")), false);
    EXPECT_EQ(request.value(QStringLiteral("AllOutgoing")), false);
    EXPECT_EQ(IncomingFaxes(*account), QStringList{"3|2026-12-30T09:15:00Z|[demo]|New|0|Received|3|1234"});
    EXPECT_EQ(OutgoingFaxes(*account),
              (QStringList{
                  "70|2026-12-30T10:00:00Z|demo|[Harbour Legal]|Ended 70|4|Sent|1|50|mode 3||",
                  "72|2026-12-30T10:00:00Z|demo|[Harbour Legal]|Ended 72|4|Queued|1|50|mode 3||",
                  "73|2026-12-30T10:00:00Z|demo|[Harbour Legal]|Ended 73|8|Queued|1|50|mode 3|Wrong number|",
                  "74|2026-12-30T10:00:00Z|demo|[Harbour Legal]|Ended 74|16|Queued|1|50|mode 3||",
                  "75|2026-12-30T10:00:00Z|demo|[Harbour Legal]|Ended 75|18|Queued|1|50|mode 3||"}));

    // Everyone's activity, on queues that the caller has emptied.
    account->IncomingQueue()->DeleteAllFaxes();
    // Without emptying both queues, the second run would append behind the faxes of the first and
    // the ID lists below would not match.
    account->OutgoingQueue()->DeleteAllFaxes();
    account->SetNotifyOfAllIncomingActivity(true);
    account->SetNotifyOfAllOutgoingActivity(true);
    GetActivity(QDateTime::currentDateTime().addSecs(-60));
    EXPECT_EQ(LastRequest().value(QStringLiteral("AllIncoming")), true);
    EXPECT_EQ(IDs(IncomingFaxes(*account)), (QStringList{"3", "4"}));
    EXPECT_EQ(IDs(OutgoingFaxes(*account)), (QStringList{"70", "72", "73", "74", "75", "76"}));
    // The record was made with the subject "Ended 76" and reaches the client with "Private" as
    // both subject and addressee, from which the fax is taken to be confidential.
    EXPECT_EQ(OutgoingFaxes(*account).last(),
              "76|2026-12-30T10:00:00Z|reception|[Private]|Private|16|Queued|1|50|mode 3||private");

    // A since time ahead of the clock asks for a negative period, which holds nothing.
    account->IncomingQueue()->DeleteAllFaxes();
    account->OutgoingQueue()->DeleteAllFaxes();
    GetActivity(QDateTime::currentDateTime().addSecs(120));
    // 120 seconds ahead with the margin of 2 gives -118, and one second is left for rounding and
    // the time the call takes. A missing request would read as 0 and fail here.
    EXPECT_LE(LastRequest().value(QStringLiteral("WithinSeconds")).toInt(), -117);
    EXPECT_TRUE(IncomingFaxes(*account).isEmpty());
    EXPECT_TRUE(OutgoingFaxes(*account).isEmpty());
}

TEST_F(QueueActivity, AFaxAddedThroughTheControlEndpointIsActivity) {
    const QByteArray reply = OnWorker([&] {
        return platform::HttpTransfer()
            .Post(simulator.BaseUrl() + QStringLiteral("/control"),
                  R"({"add": {"incoming": [{"Owner": "demo", "To": "demo", "Subject": "Just in"}]}})",
                  QStringLiteral("application/json"))
            .body;
    });
    const QJsonArray added = QJsonDocument::fromJson(reply)
                                 .object()
                                 .value(QStringLiteral("added"))
                                 .toObject()
                                 .value(QStringLiteral("incoming"))
                                 .toArray();
    // Stops the test if the endpoint did not report exactly one ID, since the expected row is
    // built from the first element.
    ASSERT_EQ(added.size(), 1);
    GetActivity(QDateTime::currentDateTime().addSecs(-5));
    // The record gave only owner, addressee and subject, so the date and the status stay empty and
    // the state, the pages and the size read as 0.
    EXPECT_EQ(IncomingFaxes(*account),
              QStringList{QString::number(added[0].toInt()) + "||[demo]|Just in|0||0|0"});
}

// Neither the since time's last fraction of a second nor the request's way to the server hides a
// fax that came just after it.
TEST_F(QueueActivity, AFaxThatCameJustAfterTheSinceTimeIsListed) {
    // Taken before the fax is added, so the fax is later by perhaps less than a second. A period
    // cut down to whole seconds could miss it.
    const QDateTime since = QDateTime::currentDateTime();
    simulator.ChangeQueues({{QStringLiteral("incoming"),
                             QJsonObject{{QStringLiteral("add"),
                                          QJsonArray{QueueTest::Incoming(1, QStringLiteral("Just in"))}}}}});
    GetActivity(since);
    EXPECT_EQ(IDs(IncomingFaxes(*account)), QStringList{"1"});
}

// A query asked again after a reply that did not come counts from the same since time, so that
// its period still begins there.
TEST_F(QueueActivity, EachAttemptOfTheQueryAsksForThePeriodFromTheSameSinceTime) {
    session.SetTiming({500, 2000, 10000, 2500});
    // Only one request is dropped, so the second attempt gets its reply and the run ends without
    // an exception.
    simulator.SetFault(QStringLiteral("cmdGetQueueActivity"),
                       {{QStringLiteral("drop"), true}, {QStringLiteral("times"), 1}});
    GetActivity(QDateTime::currentDateTime().addSecs(-60));
    QList<int> asked;
    for (const QJsonValue value : simulator.Requests()) {
        const QJsonObject request = value.toObject();
        if (request.value(QStringLiteral("key")) == QStringLiteral("cmdGetQueueActivity"))
            asked << request.value(QStringLiteral("params"))
                         .toArray()
                         .first()
                         .toObject()
                         .value(QStringLiteral("WithinSeconds"))
                         .toInt();
    }
    // Exactly one repeat is expected, and the two elements read next must exist.
    ASSERT_EQ(asked.size(), 2);
    // Each attempt has to work out the period afresh: 2.5 seconds more from the same since time
    // makes whole numbers that differ by 2 or 3, while a period computed once and sent again would
    // differ by 0.
    EXPECT_GE(asked[1] - asked[0], 2) << "the attempt came 2.5 s later";
}

// A list's text and the faxes it gives, each as Described shows it.
struct ActivityList {
    const char* name;
    // A null pointer here or in outgoing means that the reply does not name that list, which
    // differs from a list with only a header line.
    const char* incoming;
    const char* outgoing;
    QStringList incomingFaxes;
    QStringList outgoingFaxes;
};

// Columns are found by name, whatever their order and letter case, and an unknown one such as
// "Other" is passed over. In the first case the row starting with 2048 gives ID 12, because "id"
// is the fourth column, and 2048 becomes the size at the end.
TEST_F(QueueActivity, ReadsEachRecordByTheHeadersColumnNames) {
    // The two lists differ on purpose. An incoming fax whose addressee is empty or "<Unknown>"
    // gets no recipient, and such a subject becomes empty; an outgoing fax keeps one recipient
    // with an empty name, and its subject "<Unknown>" stays. A communication type that is missing,
    // empty or no number gives mode 1. Only the ends of a whole record are trimmed: "  Padded  "
    // followed by a TAB loses its leading blanks but keeps the trailing ones, and " Offer" in
    // mid-record keeps its blank. A date without a time means midnight.
    const ActivityList lists[] = {
        {"ColumnsInAnyOrderAndLetterCase",
         "size\tSUBJECT\tOther\tid\tdate\tTo\tPages\tstate\tStatus\n"
         "2048\tInvoice\tx\t12\t20130405T14:30:00\tAnna\t3\t1\tReceived\n",
         "reason\tcommtype\tTO\tFrom\tposition\tSubject\tpriority\tStatus\tState\tDate\tID\n"
         "Busy\t2\tBob\tdemo\t4\t Offer\t75\tRejected\t8\t20130405T14:30:00\t31\n",
         {"12|2013-04-05T14:30:00Z|[Anna]|Invoice|1|Received|3|2048"},
         {"31|2013-04-05T14:30:00Z|demo|[Bob]| Offer|8|Rejected|4|75|mode 2|Busy|"}},
        {"UnknownTextsAndAnEmptyAddressee",
         "ID\tTo\tSubject\n1\t<Unknown>\t<UNKNOWN>\n2\t\tHi\n3\t<unknown>x\t\n",
         "ID\tTo\tSubject\n4\t\t<Unknown>\n",
         {"1||||0||0|0", "2|||Hi|0||0|0", "3||[<unknown>x]||0||0|0"},
         {"4|||[]|<Unknown>|0||0|0|mode 1||"}},
        {"PrivateOnlyWhenSubjectAndAddresseeBothSayIt",
         nullptr,
         "ID\tSubject\tTo\n1\tPrivate\tprivate\n2\tPrivate\tBob\n3\tHi\tPrivate\n",
         {},
         {"1|||[private]|Private|0||0|0|mode 1||private", "2|||[Bob]|Private|0||0|0|mode 1||",
          "3|||[Private]|Hi|0||0|0|mode 1||"}},
        {"CommunicationTypes",
         nullptr,
         "ID\tCommType\n1\t2\n2\t3\n3\t1\n4\tx\n5\t\n6\n",
         {},
         {"1|||[]||0||0|0|mode 2||", "2|||[]||0||0|0|mode 3||", "3|||[]||0||0|0|mode 1||",
          "4|||[]||0||0|0|mode 1||", "5|||[]||0||0|0|mode 1||", "6|||[]||0||0|0|mode 1||"}},
        // A count that starts with digits reads as them; an ID that only starts like one names no fax.
        {"ShortRecordsAndNumbersThatStartWithDigits",
         "ID\tDate\tTo\tSubject\tPages\n7\n8\t20130405\n12\t\t\t\t4x\n12abc\nabc\n",
         nullptr,
         {"7||||0||0|0", "8|2013-04-05T00:00:00Z|||0||0|0", "12||||0||4|0"},
         {}},
        // Blanks, CR and LF leave a record's ends; a TAB is a field boundary there too.
        {"LineEndsBlanksAndAnEmptyFirstField",
         "  Subject\tID\tStatus \r\n\r\n \t9\tNew\r\n   \r\nLast\t10\t\t\r\n  Padded  \t11  \r\n",
         "ID\tTo\n\n 5\tBob \r",
         {"9||||0|New|0|0", "10|||Last|0||0|0", "11|||Padded  |0||0|0"},
         {"5|||[Bob]||0||0|0|mode 1||"}},
        {"OnlyHeaders", "ID\tSubject\r\n", "ID\r\n", {}, {}},
        {"OnlyTheOutgoingList", nullptr, "ID\n3\n", {}, {"3|||[]||0||0|0|mode 1||"}},
        {"NoList", nullptr, nullptr, {}, {}},
    };
    for (const ActivityList& list : lists) {
        SCOPED_TRACE(list.name);
        account->IncomingQueue()->DeleteAllFaxes();
        account->OutgoingQueue()->DeleteAllFaxes();
        // The pointer is tested first so that a missing list reaches ServeLists as a null text,
        // the mark for a list not named.
        ServeLists(list.incoming ? QString::fromUtf8(list.incoming) : QString(),
                   list.outgoing ? QString::fromUtf8(list.outgoing) : QString());
        // Clears the counts of the previous case, so that the numbers checked below belong to this
        // run alone.
        simulator.ResetCalls();
        GetActivity(QDateTime::currentDateTime());
        EXPECT_EQ(IncomingFaxes(*account), list.incomingFaxes);
        EXPECT_EQ(OutgoingFaxes(*account), list.outgoingFaxes);
        // A named list is fetched exactly once, even if it holds only headers, and a list not
        // named is not asked for.
        EXPECT_EQ(simulator.CallCount(QStringLiteral("/activity/in")), list.incoming ? 1 : 0);
        EXPECT_EQ(simulator.CallCount(QStringLiteral("/activity/out")), list.outgoing ? 1 : 0);
    }
}

// Lines of only TABs or blanks between records are gaps: no fax and no complaint in the log.
TEST_F(QueueActivity, LinesOfOnlyTabsOrBlanksAnnounceNoFax) {
    ServeLists(QStringLiteral("ID\tSubject\n304\tone\n\t\t\n \t \n305\ttwo\n\t\n"),
               QStringLiteral("ID\tTo\tSubject\r\n\t\t\r\n7\t\tSent\r\n"));
    // Remembers how long the log is before the run, so that only lines written by this run are
    // searched for complaints.
    const int logged = int(services.LogLines().size());
    GetActivity(QDateTime::currentDateTime());
    EXPECT_EQ(IDs(IncomingFaxes(*account)), (QStringList{"304", "305"}));
    EXPECT_EQ(OutgoingFaxes(*account), QStringList{"7|||[]|Sent|0||0|0|mode 1||"});
    EXPECT_TRUE(services.LogLines().mid(logged).filter(QStringLiteral("Skipped a row")).isEmpty())
        << services.LogLines().mid(logged).join('\n').toStdString();
}

TEST_F(QueueActivity, ARepeatedRunAppendsBehindTheFaxesOfTheFirst) {
    // The empty braces make a null text, so the reply names no outgoing list. The queues are
    // deliberately not emptied between the two runs.
    ServeLists(QStringLiteral("ID\tSubject\n1\tOne\n"), {});
    GetActivity(QDateTime::currentDateTime());
    ServeLists(QStringLiteral("ID\tSubject\n2\tTwo\n"), {});
    GetActivity(QDateTime::currentDateTime());
    EXPECT_EQ(IDs(IncomingFaxes(*account)), (QStringList{"1", "2"}));
}

struct ActivityFault {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Says which of the two lists the fault strikes, while json describes what goes wrong with it.
    const char* kind;
    const char* json;
};

class QueueActivityFaults : public QueueActivity, public ::testing::WithParamInterface<ActivityFault> {};

// A list that did not come whole, or is no list, fails the run before either queue changes.
TEST_P(QueueActivityFaults, FailTheRunAndAppendNothing) {
    // Both queues get a fax that falls within the period, so the list without the fault has
    // something to append. Counts of 0 below then show that its fax was held back as well.
    simulator.ChangeQueues(
        {{QStringLiteral("incoming"),
          QJsonObject{{QStringLiteral("add"), QJsonArray{QueueTest::Incoming(1, QStringLiteral("New"))}}}},
         {QStringLiteral("outgoing"), QJsonObject{{QStringLiteral("add"), QJsonArray{Ended(7, 4)}}}}});
    simulator.SetFault(QString::fromLatin1(GetParam().kind),
                       QJsonDocument::fromJson(GetParam().json).object());
    EXPECT_THROW(GetActivity(QDateTime::currentDateTime().addSecs(-60)), RuntimeException);
    EXPECT_EQ(account->IncomingQueue()->Count(), 0);
    EXPECT_EQ(account->OutgoingQueue()->Count(), 0);
}

// The table strikes now the incoming, now the outgoing list. A fault in either must leave both
// queues empty, so a run that appended one list before it had read the other would fail some of
// these cases.
INSTANTIATE_TEST_SUITE_P(
    FileChannel, QueueActivityFaults,
    ::testing::Values(ActivityFault{"NotFound", "file:outgoing", R"({"http_status": 404})"},
                      ActivityFault{"ServerError", "file:incoming", R"({"http_status": 500})"},
                      ActivityFault{"HtmlPageWithStatus200", "file:outgoing", R"({"non_xml": true})"},
                      ActivityFault{"EmptyBody", "file:incoming", R"({"empty": true})"},
                      ActivityFault{"BodyCutShort", "file:outgoing", R"({"truncate": true})"},
                      ActivityFault{"ConnectionDropped", "file:incoming", R"({"drop": true})"},
                      ActivityFault{"NoHeaderLine", "file:outgoing", R"({"no_header": true})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueueActivity, ARefusedRequestFetchesNoList) {
    simulator.SetFault(QStringLiteral("cmdGetQueueActivity"), {{QStringLiteral("result"), 5}});
    // Drops earlier requests from the record, so that the loop at the end sees only those of this
    // run.
    simulator.ResetCalls();
    try {
        GetActivity(QDateTime::currentDateTime().addSecs(-60));
        FAIL() << "a refused request";
    } catch (const FXCommandException& error) {
        // The exception carries the server's own result number, 5, beside the message text that
        // the fixture's constructor registered.
        EXPECT_EQ(error.ErrorNumber(), 5);
        EXPECT_EQ(error.Message(), QStringLiteral("CmdGetQueueActivityFailedMessage"));
    }
    // The reply was refused, so no path under /lists/ may have been requested after it.
    for (const auto& request : simulator.Requests())
        EXPECT_FALSE(request.toObject().value(QStringLiteral("path")).toString().startsWith("/lists/"));
}
