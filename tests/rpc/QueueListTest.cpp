/*
 * Checks how the client's two fax queues follow the lists a server sends, first through whole
 * requests and then through the list parser alone. The QueueTest cases set rows in the simulator,
 * run GetQueueItems or GetQueueUpdates inside OnWorker, and compare the account's queues, notices
 * and errors with what was set. The QueueListFormat cases hand text straight to FXQueueListParser,
 * with FXQueueRowWriter where rows have to become queue items. Where a test expects a queue to
 * stay as it was, a good load comes first, because a queue that was never filled would prove
 * nothing.
 */
#include "QueueFixture.h"

#include "base/FXExceptions.h"
#include "model/FXMonitor.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXCommand.h"
#include "rpc/FXFileChannel.h"
#include "rpc/FXQueueListParser.h"
#include "rpc/FXQueueRowWriter.h"
#include "support/LocalZone.h"
#include "support/OnWorker.h"
#include "support/TestServices.h"

#include <QJsonDocument>

#include <optional>

namespace {
// Records the hints in the order they arrive, so a test can check their number and sequence.
// AppendMonitor gets a plain pointer to an object on the test's stack, so the tests call
// RemoveMonitor before it goes out of scope.
class Hints : public FXMonitor {
public:
    bool ModelChanged(FXObject*, const QString& hint) override {
        hints << hint;
        return true;
    }
    QStringList hints;
};

// The headers are read from the same bytes as the rows, and an exception from either step reaches
// the caller. The bytes are kept in a local variable so that they outlive both calls.
std::vector<FXIncomingRow> IncomingRowsOf(const QString& text) {
    const QByteArray list = text.toUtf8();
    std::vector<FXIncomingRow> rows;
    FXQueueListParser::ReadIncomingRows(list, FXQueueListParser::IncomingHeaders(list),
                                        [&rows](FXIncomingRow&& row) { rows.push_back(std::move(row)); });
    return rows;
}

std::vector<FXOutgoingRow> OutgoingRowsOf(const QString& text) {
    const QByteArray list = text.toUtf8();
    std::vector<FXOutgoingRow> rows;
    FXQueueListParser::ReadOutgoingRows(list, FXQueueListParser::OutgoingHeaders(list),
                                        [&rows](FXOutgoingRow&& row) { rows.push_back(std::move(row)); });
    return rows;
}

// Takes the base class so that it serves both queues; the cast relies on a fax queue holding
// nothing but faxes. The subjects come in queue order, so comparing the result checks the order of
// the items too.
QStringList Subjects(const FXFaxQueue& queue) {
    QStringList subjects;
    for (int i = 0; i < queue.Count(); ++i)
        subjects << std::static_pointer_cast<FXFax>(queue.Item(i))->Subject();
    return subjects;
}
} // namespace

// The server holds two incoming items, but fax 2 belongs to "reception", so the demo user's own
// list gives a count of 1.
TEST_F(QueueTest, AFullLoadFillsBothQueuesWithTheUsersOwnItems) {
    SetQueues({Incoming(1, QStringLiteral("Invoice")),
               Incoming(2, QStringLiteral("Other's"), QStringLiteral("reception"))},
              {Outgoing(7, QStringLiteral("Contract"))});
    Hints incomingHints;
    account->IncomingQueue()->AppendMonitor(&incomingHints);
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    account->IncomingQueue()->RemoveMonitor(&incomingHints);

    EXPECT_EQ(Methods().last(), QStringLiteral("cmdGetMyQueueItems"));
    ASSERT_EQ(account->IncomingQueue()->Count(), 1);
    const auto in = account->IncomingQueue()->Fax(0);
    EXPECT_EQ(in->ID(), FXFaxID(1));
    EXPECT_TRUE(in->Remote());
    EXPECT_EQ(in->Subject(), QStringLiteral("Invoice"));
    // This constructor takes local time, which the fixture's zone holds at UTC, so the cell
    // "20261230T09:15:00" compares equal without a shift.
    EXPECT_EQ(in->DateTime(), QDateTime(QDate(2026, 12, 30), QTime(9, 15)));
    EXPECT_EQ(in->Sender(), QStringLiteral("Acme"));
    EXPECT_EQ(in->SenderNumber(), QStringLiteral("+1 212 555 0100"));
    EXPECT_EQ(in->PageCount(), 3);
    EXPECT_EQ(in->Size(), 1234);
    ASSERT_EQ(in->RecipientCount(), 1);
    EXPECT_EQ(in->Recipient(0)->Value(QStringLiteral("FullName")).toString(), QStringLiteral("demo"));

    ASSERT_EQ(account->OutgoingQueue()->Count(), 1);
    const auto out = account->OutgoingQueue()->Fax(0);
    EXPECT_EQ(out->Priority(), 50);
    EXPECT_EQ(out->SendMode(), 3);
    EXPECT_EQ(out->Recipient(0)->Value(QStringLiteral("FaxNumber")).toString(),
              QStringLiteral("+1 718 555 0199"));
    EXPECT_FALSE(account->IncomingQueue()->Loading());
    // A load announces its additions with a single notice; a second one would mean that the list
    // was applied twice.
    EXPECT_EQ(incomingHints.hints.count(QStringLiteral("AllItemsAdded")), 1);
}

// Runs the same request for two users. The demo account gets both incoming items and the other
// user's private one, marked confidential; "reception" is refused and must be left with an empty
// queue that no longer counts as loading.
TEST_F(QueueTest, AllUsersListsNeedTheServersQueuePrivilegeAndShowOthersPrivateItemsAsPrivate) {
    auto privateItem = Outgoing(8, QStringLiteral("Secret"), QStringLiteral("reception"));
    privateItem[QStringLiteral("Private")] = true;
    SetQueues({Incoming(1, QStringLiteral("Mine")),
               Incoming(2, QStringLiteral("Theirs"), QStringLiteral("reception"))},
              {privateItem});
    account->SetShowAllUsers(true);
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    EXPECT_EQ(Methods().last(), QStringLiteral("cmdGetAllQueueItems"));
    EXPECT_EQ(account->IncomingQueue()->Count(), 2);
    ASSERT_EQ(account->OutgoingQueue()->Count(), 1);
    EXPECT_TRUE(account->OutgoingQueue()->Fax(0)->Confidential());

    auto reception = NewAccount(QStringLiteral("reception"), QStringLiteral("front desk"));
    // The second account has a session of its own, which is requested before the login.
    OnWorker([&] { FXAccountRequests(reception).RequestSession(); });
    OnWorker([&] { FXAccountRequests(reception).Login(); });
    reception->SetShowAllUsers(true);
    try {
        OnWorker([&] { FXAccountRequests(reception).GetQueueItems(); });
        // FAIL() records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "an all-users list without the privilege";
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), FXCommand::kIncorrectPrivileges);
    }
    EXPECT_EQ(reception->IncomingQueue()->Count(), 0);
    // The request ended in an exception, so this checks that the loading state is taken back on
    // the error path too.
    EXPECT_FALSE(reception->IncomingQueue()->Loading());
}

// Between the two requests fax 1 stays the same, 2 gets a new subject, 3 disappears and 4 is new.
// The update must turn One, Two, Three into One, Two changed, Four, with the new item at the end.
TEST_F(QueueTest, AnUpdateAddsChangesAndRemovesOnlyTheRowsItLists) {
    SetQueues({Incoming(1, QStringLiteral("One")), Incoming(2, QStringLiteral("Two")),
               Incoming(3, QStringLiteral("Three"))},
              {Outgoing(7, QStringLiteral("Seven"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    // Taken before the update, so that the pointer comparison below can tell an item that was kept
    // from an equal one made anew.
    const auto kept = account->IncomingQueue()->FaxWithID(FXFaxID(1));

    SetQueues({Incoming(1, QStringLiteral("One")), Incoming(2, QStringLiteral("Two changed")),
               Incoming(4, QStringLiteral("Four"))},
              {Outgoing(7, QStringLiteral("Seven"))});
    Hints hints;
    kept->AppendMonitor(&hints);
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    kept->RemoveMonitor(&hints);

    EXPECT_EQ(Methods().last(), QStringLiteral("cmdGetMyQueueUpdates"));
    EXPECT_EQ(Subjects(*account->IncomingQueue()), (QStringList{"One", "Two changed", "Four"}));
    EXPECT_EQ(account->IncomingQueue()->FaxWithID(FXFaxID(1)), kept);
    EXPECT_TRUE(hints.hints.isEmpty()) << "an unchanged row is not listed by an update";
    EXPECT_EQ(Subjects(*account->OutgoingQueue()), QStringList{"Seven"});
}

TEST_F(QueueTest, AListedRowAnnouncesOnlyWhatItChanges) {
    SetQueues({Incoming(2, QStringLiteral("Two"))}, {Outgoing(7, QStringLiteral("Seven"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    const auto in = account->IncomingQueue()->FaxWithID(FXFaxID(2));
    const auto out = account->OutgoingQueue()->FaxWithID(FXFaxID(7));
    // The recipient objects are held so that the first update, which changes only the subjects,
    // can be shown to leave them in place and not to swap in equal ones.
    const auto inRecipient = in->Recipient(0);
    const auto outRecipient = out->Recipient(0);
    Hints inHints;
    Hints outHints;
    in->AppendMonitor(&inHints);
    out->AppendMonitor(&outHints);

    SetQueues({Incoming(2, QStringLiteral("Two changed"))}, {Outgoing(7, QStringLiteral("Seven changed"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    // Comparing the whole list, not just looking for "Subject", proves that the unchanged cells of
    // the row raised no notice.
    EXPECT_EQ(inHints.hints, QStringList{"Subject"});
    EXPECT_EQ(outHints.hints, QStringList{"Subject"});
    EXPECT_EQ(in->Recipient(0), inRecipient) << "the same recipient stays";
    EXPECT_EQ(out->Recipient(0), outRecipient);

    // The earlier "Subject" notice is dropped, so the list below holds only what the second update
    // announces.
    inHints.hints.clear();
    auto readdressed = Incoming(2, QStringLiteral("Two changed"));
    readdressed[QStringLiteral("To")] = QStringLiteral("reception");
    readdressed[QStringLiteral("FromNumber")] = QStringLiteral("+1 212 555 0199");
    SetQueues({readdressed}, {Outgoing(7, QStringLiteral("Seven changed"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    in->RemoveMonitor(&inHints);
    out->RemoveMonitor(&outHints);
    // The order counts here: the one new recipient brings two "Recipients" notices, and both come
    // before "SenderNumber". The count after it shows that the old recipient was replaced and not
    // joined by the new one.
    EXPECT_EQ(inHints.hints, (QStringList{"Recipients", "Recipients", "SenderNumber"}));
    ASSERT_EQ(in->RecipientCount(), 1);
    EXPECT_EQ(in->Recipient(0)->Value(QStringLiteral("FullName")).toString(), QStringLiteral("reception"));
    EXPECT_EQ(in->SenderNumber(), QStringLiteral("+1 212 555 0199"));
}

// In a full load a row's absence means that the item is gone, whereas an update leaves out rows
// that did not change. Fax 1 therefore goes, and the outgoing list without rows empties its queue.
// A list that the reply does not mention at all is another case, in which the queue stays.
TEST_F(QueueTest, ARepeatedFullLoadRemovesItemsTheServerNoLongerLists) {
    SetQueues({Incoming(1, QStringLiteral("One")), Incoming(2, QStringLiteral("Two"))},
              {Outgoing(7, QStringLiteral("Seven"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    SetQueues({Incoming(2, QStringLiteral("Two"))}, {});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    EXPECT_EQ(Subjects(*account->IncomingQueue()), QStringList{"Two"});
    EXPECT_EQ(account->OutgoingQueue()->Count(), 0);
}

// The name becomes the end of the test's name, so it may hold only letters, digits and
// underscores. The JSON text must be an object, because it is passed to SetFault as one.
struct ChannelFault {
    const char* name;
    const char* json;
};

class QueueListFaults : public QueueTest, public ::testing::WithParamInterface<ChannelFault> {};

// Only the outgoing list fails, while the incoming one is good and would replace One and Two with
// Three. Since neither queue may change, the incoming rows must not be applied before the outgoing
// list has been read and accepted.
TEST_P(QueueListFaults, LeaveBothQueuesAsTheyWere) {
    SetQueues({Incoming(1, QStringLiteral("One")), Incoming(2, QStringLiteral("Two"))},
              {Outgoing(7, QStringLiteral("Seven"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    SetQueues({Incoming(3, QStringLiteral("Three"))}, {});
    // Set after the first load, which has to succeed and fill both queues.
    simulator.SetFault(QStringLiteral("file:outgoing"), QJsonDocument::fromJson(GetParam().json).object());
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).GetQueueItems(); }), RuntimeException);
    EXPECT_EQ(Subjects(*account->IncomingQueue()), (QStringList{"One", "Two"}));
    EXPECT_EQ(Subjects(*account->OutgoingQueue()), QStringList{"Seven"});
    EXPECT_FALSE(account->IncomingQueue()->Loading());
    EXPECT_FALSE(account->OutgoingQueue()->Loading());
}

// Checking the status alone is not enough for these cases: the HTML page arrives with status 200,
// and a list without its header line can only be told by its content. In the last case the raw
// string keeps the two characters \r for the JSON parser, which turns them into a carriage return.
INSTANTIATE_TEST_SUITE_P(FileChannel, QueueListFaults,
                         ::testing::Values(ChannelFault{"NotFound", R"({"http_status": 404})"},
                                           ChannelFault{"TooLarge", R"({"http_status": 413})"},
                                           ChannelFault{"ServerError", R"({"http_status": 500})"},
                                           ChannelFault{"HtmlPageWithStatus200", R"({"non_xml": true})"},
                                           ChannelFault{"EmptyBody", R"({"empty": true})"},
                                           ChannelFault{"BodyCutShort", R"({"truncate": true})"},
                                           ChannelFault{"ConnectionDropped", R"({"drop": true})"},
                                           ChannelFault{"NoHeaderLine", R"({"no_header": true})"},
                                           ChannelFault{"NoHeaderLineAndCROnly",
                                                        R"({"no_header": true, "line_ends": "\r"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name ends the test's name; the text is what the simulator is told to put at the end of a
// list's lines.
struct LineEnd {
    const char* name;
    const char* text;
};

class QueueListLineEnds : public QueueTest, public ::testing::WithParamInterface<LineEnd> {};

// A full load after a first one, then an update, both with the lists' line ends rewritten: each
// reads the rows the server lists, the last cell of a row included.
TEST_P(QueueListLineEnds, ReadTheSameItems) {
    SetQueues({Incoming(1, QStringLiteral("One")), Incoming(2, QStringLiteral("Two"))},
              {Outgoing(7, QStringLiteral("Seven"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    const QJsonObject lineEnds{{QStringLiteral("line_ends"), QString::fromLatin1(GetParam().text)}};
    // Set once for both requests that follow, and only after a load with the usual line ends has
    // filled the queues.
    simulator.SetFault(QStringLiteral("file:incoming"), lineEnds);
    simulator.SetFault(QStringLiteral("file:outgoing"), lineEnds);

    // Against the first load, fax 1 goes, 2 changes, and 3 and 8 are new, so removing, changing
    // and adding are tried with each kind of line end.
    SetQueues({Incoming(2, QStringLiteral("Two changed")), Incoming(3, QStringLiteral("Three"))},
              {Outgoing(7, QStringLiteral("Seven")), Outgoing(8, QStringLiteral("Eight"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    EXPECT_EQ(Subjects(*account->IncomingQueue()), (QStringList{"Two changed", "Three"}));
    EXPECT_EQ(Subjects(*account->OutgoingQueue()), (QStringList{"Seven", "Eight"}));
    for (const int id : {2, 3}) {
        const auto fax = account->IncomingQueue()->FaxWithID(FXFaxID(id));
        // Ends the test here if the item is missing, since the next lines use the pointer.
        ASSERT_NE(fax, nullptr);
        // A carriage return left on the cell would make this text differ from the number that was
        // set.
        EXPECT_EQ(fax->SenderNumber(), QStringLiteral("+1 212 555 0100"));
        EXPECT_EQ(fax->DateTime(), QDateTime(QDate(2026, 12, 30), QTime(9, 15)));
    }
    // The value 3 has to come from the cell itself, because a communication type that cannot be
    // used reads as 1.
    EXPECT_EQ(account->OutgoingQueue()->FaxWithID(FXFaxID(8))->SendMode(), 3);

    // Now only fax 3 changes and 7 goes. Fax 2 and 8 are the same as before and must survive an
    // update that has no news of them.
    SetQueues({Incoming(2, QStringLiteral("Two changed")), Incoming(3, QStringLiteral("Three changed"))},
              {Outgoing(8, QStringLiteral("Eight"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    EXPECT_EQ(Subjects(*account->IncomingQueue()), (QStringList{"Two changed", "Three changed"}));
    EXPECT_EQ(Subjects(*account->OutgoingQueue()), QStringList{"Eight"});
}

INSTANTIATE_TEST_SUITE_P(FileChannel, QueueListLineEnds,
                         ::testing::Values(LineEnd{"LF", "\n"}, LineEnd{"CRLF", "\r\n"}, LineEnd{"CR", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A delay by itself is no fault: the load has to wait for both rows, where a body cut short has to
// throw, as QueueListFaults checks.
TEST_F(QueueTest, ASlowListStillArrivesWhole) {
    SetQueues({Incoming(1, QStringLiteral("One")), Incoming(2, QStringLiteral("Two"))}, {});
    simulator.SetFault(QStringLiteral("file:incoming"), {{QStringLiteral("slow"), 1.0}});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    EXPECT_EQ(Subjects(*account->IncomingQueue()), (QStringList{"One", "Two"}));
}

TEST_F(QueueTest, ARefusedRequestFetchesNoListAndKeepsTheQueues) {
    SetQueues({Incoming(1, QStringLiteral("One"))}, {});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    // The fault sits on the command's reply and not on a list file, so the error carries the
    // server's result, 5, as its number. Its message is the text the fixture stored under that
    // key, which is the key itself.
    simulator.SetFault(QStringLiteral("cmdGetMyQueueUpdates"), {{QStringLiteral("result"), 5}});
    try {
        OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
        FAIL();
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), 5);
        EXPECT_EQ(error.Message(), QStringLiteral("CmdGetQueueUpdatesFailedMessage"));
    }
    EXPECT_EQ(account->IncomingQueue()->Count(), 1);
}

// The list format itself, for the cases the simulator never writes.
TEST(QueueListFormat, ColumnsAreFoundByNameAndRowsToleratePaddingAndGaps) {
    // The header follows a blank line, starts with blanks and is written in mixed case, yet "id"
    // is found as the second column. The line of blanks between the rows is a gap, so four lines
    // give three rows. For fax 17 the first subject cell says "Old" and the last says "Private",
    // and the last one counts.
    const QString list = QStringLiteral("\n  subject\tid\tDate\tCommType\tTo\tsubject\n"
                                        "Old\t17\t20261231T23:59:58\t2\tPRIVATE\tPrivate\r\n"
                                        "   \r\n"
                                        "x\t18\n"
                                        "x\t19\t\t7\tBob\tHi\textra\n");
    const auto rows = OutgoingRowsOf(list);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, FXFaxID(17));
    EXPECT_EQ(rows[0].subject, QStringLiteral("Private")) << "the later of two equal names wins";
    EXPECT_TRUE(rows[0].confidential);
    EXPECT_EQ(rows[0].communicationType, 2);
    EXPECT_EQ(rows[0].dateTime, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(rows[1].id, FXFaxID(18));
    // This row ends after its ID, so it has no CommType cell and gets 1.
    EXPECT_EQ(rows[1].communicationType, 1);
    EXPECT_FALSE(rows[2].confidential);
    // The cell says 7, which is not taken over and also becomes 1. The row's seventh cell,
    // "extra", has no header above it and does no harm.
    EXPECT_EQ(rows[2].communicationType, 1);
    EXPECT_EQ(rows[2].to, QStringLiteral("Bob"));
}

namespace {
// What a test compares of a queue's items: every field a row sets, and who holds each item.
QStringList ItemsOf(const FXIncomingQueue& queue) {
    QStringList items;
    for (int i = 0; i < queue.Count(); ++i) {
        const auto fax = queue.Fax(i);
        // One call with nine strings fills the markers in a single pass, so a "%3" inside a
        // subject would stay as it is. Nine is the highest marker used here, which is why the last
        // argument joins the sender, the number and two flags. The "listed" flag compares
        // addresses: the item's parent must be this very queue, not an equal one.
        items << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(fax->ID().Text(), fax->DateTime().toString(Qt::ISODate), fax->RecipientNames(),
                          fax->Subject(), QString::number(fax->State()), fax->Status(),
                          QString::number(fax->PageCount()), QString::number(fax->Size()),
                          fax->Sender() + QLatin1Char('|') + fax->SenderNumber() +
                              (fax->Remote() ? QStringLiteral("|remote") : QString()) +
                              (fax->Parent().get() == &queue ? QStringLiteral("|listed") : QString()));
    }
    return items;
}
} // namespace

// A long list, read ahead on several threads, made into items while it is read and appended in
// one step, gives the queue what applying its rows one by one gives: a row of a listed ID, or of
// an ID an earlier row listed, changes that item, and a row without a fax ID is skipped.
TEST(QueueListFormat, ItemsMadeWhileTheListIsReadEqualItsRowsAppliedOneByOne) {
    TestServices services;
    QByteArray list = "ID\tDate\tTo\tSubject\tState\tStatus\tPages\tSize\tFrom\tFromNumber\r\n";
    // Builds one row whose cells depend on i with different remainders, so that neighbouring rows
    // differ and a mixed-up row shows. Days run from 1 to 28 and therefore exist in each month.
    // With i = 25 the month is 1 + 1 = 2, the day 1 + 25 = 26 and the hour 1, which gives
    // "20260226T01:15:00". The arguments are filled in one after another, so a subject must not
    // contain a marker such as "%7", or a later value would land in it.
    const auto line = [&list](const QString& id, int i, const QString& subject) {
        list += QStringLiteral(
                    "%1\t2026%2%3T%4:15:00\tDesk %5\t%6\t%7\tok %8\t%9\t%10\tSender %11\t+1 555 %12\r\n")
                    .arg(id)
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i % 24, 2, 10, QLatin1Char('0'))
                    .arg(i % 7)
                    .arg(subject)
                    .arg(i % 2)
                    .arg(i % 3)
                    .arg(1 + i % 5)
                    .arg(1000 + i)
                    .arg(i % 11)
                    .arg(i % 97)
                    .toUtf8();
    };
    // Gives the IDs 100 to 4099. The four lines after the loop repeat 110 and 4099, name fax 7,
    // which both queues already hold, and add one row without a usable ID. The queue must end with
    // 4000 + 1 = 4001 items.
    for (int i = 0; i < 4000; ++i)
        line(QString::number(100 + i), i, QStringLiteral("Subject %1 – Müller").arg(i));
    line(QStringLiteral("110"), 1, QStringLiteral("Again, later in the list"));
    line(QStringLiteral("7"), 2, QStringLiteral("Listed before the load"));
    line(QStringLiteral("12x"), 3, QStringLiteral("No fax ID"));
    line(QStringLiteral("4099"), 4, QStringLiteral("Last"));
    ASSERT_GT(list.size(), 200000) << "long enough to be read on several threads";
    const FXIncomingFaxHeaders headers = FXQueueListParser::IncomingHeaders(list);

    auto oneByOne = std::make_shared<FXIncomingQueue>();
    auto made = std::make_shared<FXIncomingQueue>();
    std::shared_ptr<FXIncomingFax> listed[2];
    // Both queues start with fax 7, so the long list meets an item that is already there. The
    // pointers are kept to show later that this item was changed in place and not replaced.
    for (int i = 0; i < 2; ++i) {
        const auto queue = i == 0 ? oneByOne : made;
        FXIncomingRow row;
        row.id = FXFaxID(7);
        row.subject = QStringLiteral("Listed");
        FXQueueRowWriter().ApplyIncoming(*queue, std::move(row));
        listed[i] = queue->Fax(0);
    }
    // The reference: one writer applies the rows singly, in the order of the list.
    FXQueueRowWriter writer;
    FXQueueListParser::ReadIncomingRows(
        list, headers, [&](FXIncomingRow&& row) { writer.ApplyIncoming(*oneByOne, std::move(row)); });
    Hints hints;
    made->AppendMonitor(&hints);
    QList<std::shared_ptr<FXFax>> items;
    // The callback appends without a lock and a later row of the same ID has to win, so this
    // relies on the items being handed over one at a time and in list order, whichever thread made
    // them.
    FXQueueListParser::ReadIncomingItems(
        list, headers, &FXQueueRowWriter::MakeIncoming,
        [&items](std::shared_ptr<FXIncomingFax>&& fax) { items.append(fax); });
    FXQueueRowWriter().ApplyIncoming(*made, std::move(items));
    made->RemoveMonitor(&hints);

    ASSERT_EQ(made->Count(), 4001);
    // Covers the fields, the order and the parent of the 4001 items; the checks below single out
    // the rows that meet an ID already listed.
    EXPECT_EQ(ItemsOf(*made), ItemsOf(*oneByOne));
    EXPECT_EQ(made->Fax(0), listed[1]) << "the listed item stays and takes its row";
    EXPECT_EQ(made->Fax(0)->Subject(), QStringLiteral("Listed before the load"));
    EXPECT_EQ(made->FaxWithID(FXFaxID(110))->Subject(), QStringLiteral("Again, later in the list"));
    EXPECT_EQ(made->FaxWithID(FXFaxID(4099))->Subject(), QStringLiteral("Last"));
    // One notice for the appended items, then those of the rows that changed listed items.
    ASSERT_FALSE(hints.hints.isEmpty());
    EXPECT_EQ(hints.hints.first(), QStringLiteral("AllItemsAdded"));
    EXPECT_EQ(hints.hints.count(QStringLiteral("AllItemsAdded")), 1);
    EXPECT_FALSE(hints.hints.contains(QStringLiteral("ItemAdded")));
    EXPECT_TRUE(hints.hints.contains(QStringLiteral("Subject")));
    EXPECT_EQ(services.LogLines().count(), 2) << "the row without a fax ID, once per reading";
}

// An error page sent in place of a list has no ID column. Read as a list without rows, it would
// empty the queue, so it has to throw, and so does a text with no header at all.
TEST(QueueListFormat, AListWithoutAnIDColumnIsRefused) {
    EXPECT_THROW(IncomingRowsOf(QStringLiteral("<html><body>Error</body></html>\n1\t2")),
                 UnsupportedFormatException);
    EXPECT_THROW(IncomingRowsOf(QString()), UnsupportedFormatException);
}

// The word "<unknown>" counts as no value whatever its case. A page count takes the digits at the
// front, so "12abc" gives 12, while an ID cell of that kind makes the parser skip its row.
TEST(QueueListFormat, UnknownTextsOfIncomingRowsReadAsEmpty) {
    const auto rows =
        IncomingRowsOf(QStringLiteral("ID\tTo\tFrom\tSubject\tPages\n5\t<unknown>\t<Unknown>\tHi\t12abc\n"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].to.isEmpty());
    EXPECT_TRUE(rows[0].from.isEmpty());
    EXPECT_EQ(rows[0].pages, 12);
}

// A date cell and the Greenwich time it reads as (the test runs at Greenwich time); empty for
// no moment.
struct DateCell {
    const char* cell;
    const char* utc;
};

TEST(QueueListFormat, DatesAreReadByTheirCharactersPositions) {
    // This test does not use the fixture, so it sets the local zone itself.
    const LocalZone greenwich("UTC");
    // Year, month and day are read at characters 0, 4 and 6, and hour, minute and second at 9, 12
    // and 15; what stands between them does not matter. The dash in the fourth cell takes three
    // bytes in UTF-8 but one position, so characters are counted, not bytes. In
    // "2026-12-31T23:59:58" the month is read from "-1", the day from "2-" and the hour from "1T",
    // giving 2 January at 01:03:09. A missing month or day counts as 1, but a day that does not
    // exist gives no date.
    const DateCell cells[] = {
        {"20261231T23:59:58", "2026-12-31T23:59:58"},
        {"20261231T23:59:58Z and more", "2026-12-31T23:59:58"},
        {"20261231 23.59.58", "2026-12-31T23:59:58"},
        {"20261231–23:59:58", "2026-12-31T23:59:58"},
        {"2026-12-31T23:59:58", "2026-01-02T01:03:09"},
        {"2026123", "2026-12-03T00:00:00"},
        {"2026", "2026-01-01T00:00:00"},
        {"20260229T00:00:00", ""},
        {"20261301T00:00:00", ""},
        // A time that is none leaves the day's start.
        {"20261231T24:00:00", "2026-12-31T00:00:00"},
        {"", ""},
    };
    for (const DateCell& date : cells) {
        SCOPED_TRACE(date.cell);
        const auto rows =
            IncomingRowsOf(QStringLiteral("ID\tDate\n1\t%1\n").arg(QString::fromUtf8(date.cell)));
        ASSERT_EQ(rows.size(), 1u);
        if (*date.utc == 0) {
            EXPECT_FALSE(rows[0].dateTime.isValid());
            continue;
        }
        // The expected text names no zone and is read as local time, which is UTC here, so toUTC()
        // does not shift it.
        EXPECT_EQ(rows[0].dateTime,
                  QDateTime::fromString(QString::fromLatin1(date.utc), Qt::ISODate).toUTC());
        EXPECT_EQ(rows[0].dateTime.toUTC().toString(Qt::ISODate),
                  QString::fromLatin1(date.utc) + QLatin1Char('Z'));
    }
}

// An ID cell and the ID its row carries; none when the row is skipped.
struct IDCell {
    const char* cell;
    std::optional<uint32_t> id;
};

// A cell that only begins like an ID would make its row update or remove another item.
TEST(QueueListFormat, ARowWhoseIDIsNoFaxIDIsSkippedAndLogged) {
    // Only plain digits up to 2147483647, the largest signed 32-bit number, make an ID; leading
    // zeros are allowed. The refused cells would hit other items if read loosely: "4e2" as a real
    // number is 400, "17abc" cut at the first letter is 17, and 4294967297 cut to 32 bits is 1.
    const IDCell cells[] = {
        {"2147483647", 2147483647},
        {"0017", 17},
        {"4e2", std::nullopt},
        {"17abc", std::nullopt},
        {"17.0", std::nullopt},
        {"+17", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-2147483648", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967297", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const IDCell& id : cells) {
        SCOPED_TRACE(id.cell);
        // Made anew for each cell, so the log holds only the lines of this cell's two lists.
        TestServices services;
        const QString cell = QString::fromLatin1(id.cell);
        // A good row on either side: only the bad one goes.
        const auto incoming =
            IncomingRowsOf(QStringLiteral("ID\tSubject\n5\tBefore\n%1\tThis\n6\tAfter\n").arg(cell));
        const auto outgoing =
            OutgoingRowsOf(QStringLiteral("ID\tSubject\n5\tBefore\n%1\tThis\n6\tAfter\n").arg(cell));
        // The size is asserted first because the checks below index the rows: with the bad one
        // skipped, "After" moves up to position 1.
        ASSERT_EQ(incoming.size(), id.id ? 3u : 2u);
        ASSERT_EQ(outgoing.size(), incoming.size());
        EXPECT_EQ(incoming.back().id, FXFaxID(6));
        if (id.id) {
            EXPECT_EQ(incoming[1].id, FXFaxID(*id.id));
            EXPECT_EQ(outgoing[1].id, FXFaxID(*id.id));
            EXPECT_TRUE(services.LogLines().isEmpty());
        } else {
            EXPECT_EQ(incoming[1].subject, QStringLiteral("After"));
            EXPECT_EQ(outgoing[1].subject, QStringLiteral("After"));
            // The incoming list is read first, so its line comes first. The cell is quoted as it
            // stood in the list, which leaves a pair of empty quotes for an empty one.
            EXPECT_EQ(services.LogLines(),
                      (QStringList{
                          "Skipped a row of the incoming queue list: its ID \"" + cell + "\" is no fax ID",
                          "Skipped a row of the outgoing queue list: its ID \"" + cell + "\" is no fax ID"}));
        }
    }
}

// A list's rows and the IDs they give, the columns named "ID", "Subject" and "To" in that order.
struct GapList {
    const char* name;
    const char* rows;
    std::vector<uint32_t> ids;
};

// A line of only TABs and blanks is a gap between rows, read as a blank line: no row and no
// complaint in the log. A row whose other cells hold values keeps its empty cells.
TEST(QueueListFormat, LinesOfOnlyTabsAndBlanksAreGapsNotRows) {
    // The third list mixes CRLF, a lone CR and LF, and two gaps follow each other in it. The last
    // list is the counterpart: "304" followed by two TABs has a value in one cell and therefore
    // stays a row.
    const GapList lists[] = {
        {"only tabs", "304\tone\n\t\t\n305\ttwo\n", {304, 305}},
        {"one tab", "304\tone\n\t\n305\ttwo\n", {304, 305}},
        {"tabs and blanks", "304\tone\r\n \t \t \r\n\t  \r305\ttwo\n", {304, 305}},
        {"tabs at the end", "304\tone\n305\ttwo\n\t\t\t\t\n", {304, 305}},
        {"empty cells beside values", "304\t\t\n305\t\tBob\n", {304, 305}},
    };
    for (const GapList& list : lists) {
        SCOPED_TRACE(list.name);
        TestServices services;
        const QString text = QStringLiteral("ID\tSubject\tTo\n") + QString::fromLatin1(list.rows);
        const QByteArray bytes = text.toUtf8();
        std::vector<uint32_t> incoming;
        std::vector<uint32_t> outgoing;
        std::vector<uint32_t> updated;
        for (const FXIncomingRow& row : IncomingRowsOf(text))
            incoming.push_back(row.id.Value());
        for (const FXOutgoingRow& row : OutgoingRowsOf(text))
            outgoing.push_back(row.id.Value());
        // An update's short list is read on this thread, its rows looked at before decoding.
        FXQueueListParser::ReadIncomingRows(
            bytes, FXQueueListParser::IncomingHeaders(bytes),
            [&updated](FXIncomingRow&& row) { updated.push_back(row.id.Value()); },
            [](const FXIncomingCells&) { return false; });
        EXPECT_EQ(incoming, list.ids);
        EXPECT_EQ(outgoing, list.ids);
        EXPECT_EQ(updated, list.ids);
        // Tells a gap from a row with an empty ID cell: both give no row, but the second one is
        // logged.
        EXPECT_TRUE(services.LogLines().isEmpty()) << services.LogLines().join('\n').toStdString();
    }
    // The row starts with a TAB because its subject is empty. Trimming the line first would move
    // 305 into the Subject column and lose the ID.
    const auto rows = OutgoingRowsOf(QStringLiteral("Subject\tID\tTo\n\t305\t\n"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].subject.isEmpty());
    EXPECT_TRUE(rows[0].to.isEmpty());
}

// Works on the queue object alone, without a request. Lookup by ID must follow the items' present
// IDs, not those they had when they were appended.
TEST_F(QueueTest, AQueueFindsItsFaxesByIDAlsoAfterAnIDChangesOrAnItemLeaves) {
    const auto queue = account->IncomingQueue();
    auto first = std::make_shared<FXIncomingFax>();
    first->SetID(FXFaxID(1));
    auto second = std::make_shared<FXIncomingFax>();
    second->SetID(FXFaxID(2));
    queue->Append(first);
    queue->Append(second);
    auto duplicate = std::make_shared<FXIncomingFax>();
    duplicate->SetID(FXFaxID(2));
    // Append turns away an item whose ID is already listed, so the count stays at 2.
    queue->Append(duplicate);
    EXPECT_EQ(queue->Count(), 2) << "one ID is listed once";

    first->SetID(FXFaxID(7));
    EXPECT_EQ(queue->FaxWithID(FXFaxID(7)), first);
    EXPECT_EQ(queue->FaxWithID(FXFaxID(1)), nullptr);
    // SetID can still give two listed items the same ID, which Append would refuse. The lookup
    // then has to choose, and the queue's order decides.
    second->SetID(FXFaxID(7));
    EXPECT_EQ(queue->FaxWithID(FXFaxID(7)), first) << "the item further to the front wins";
    // With the front item gone, ID 7 must lead to the second one. A lookup that merely forgot the
    // ID along with the removed item would find nothing.
    queue->Remove(first);
    EXPECT_EQ(queue->FaxWithID(FXFaxID(7)), second);
}

TEST(FileChannelURL, CharactersAURLCannotCarryAreEncodedAndControlCharactersRefused) {
    // The blank and the "é" are encoded, the latter as its two UTF-8 bytes. The "%20" already
    // present is kept and not encoded again to "%2520", and the double slash and the query stay as
    // they are.
    EXPECT_EQ(FXFileChannel::SafeURL(QStringLiteral("http://127.0.0.1:8080//lists/a b/é%20.tsv?x=1")),
              QStringLiteral("http://127.0.0.1:8080//lists/a%20b/%C3%A9%20.tsv?x=1"));
    // A line break inside the address would end the HTTP request line early and turn the rest into
    // a header line of its own.
    EXPECT_THROW(FXFileChannel::SafeURL(QStringLiteral("http://127.0.0.1:80/a\r\nHost: evil")),
                 UnsupportedFormatException);
}

// Both lists are optional in the reply: one left out says nothing of its queue.
TEST_F(QueueTest, AListTheReplyLeavesOutKeepsItsQueueAsItWas) {
    // Both rounds use the same account, so each begins with a complete load that brings the queues
    // back to Invoice and Contract. In the first round Invoice then stays while Offer arrives; in
    // the second Contract stays while Renewal arrives.
    for (const bool incomingLeftOut : {true, false}) {
        SetQueues({Incoming(1, QStringLiteral("Invoice"))}, {Outgoing(7, QStringLiteral("Contract"))});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        ASSERT_EQ(account->IncomingQueue()->Count(), 1);
        ASSERT_EQ(account->OutgoingQueue()->Count(), 1);

        SetQueues({Incoming(2, QStringLiteral("Renewal"))}, {Outgoing(8, QStringLiteral("Offer"))});
        const QString leftOut =
            incomingLeftOut ? QStringLiteral("InQueueURI") : QStringLiteral("OutQueueURI");
        // Limited to one reply, so the complete load at the start of the second round is not
        // affected.
        simulator.SetFault(QStringLiteral("cmdGetMyQueueItems"),
                           {{QStringLiteral("missing"), QJsonArray{leftOut}}, {QStringLiteral("times"), 1}});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });

        const QStringList kept =
            incomingLeftOut ? Subjects(*account->IncomingQueue()) : Subjects(*account->OutgoingQueue());
        const QStringList loaded =
            incomingLeftOut ? Subjects(*account->OutgoingQueue()) : Subjects(*account->IncomingQueue());
        EXPECT_EQ(kept,
                  QStringList{incomingLeftOut ? QStringLiteral("Invoice") : QStringLiteral("Contract")});
        EXPECT_EQ(loaded, QStringList{incomingLeftOut ? QStringLiteral("Offer") : QStringLiteral("Renewal")});
        // The log is kept over both rounds, so the second one finds its own line and that of the
        // first.
        EXPECT_EQ(services.LogLines().filter(QStringLiteral("stays as it was")).size(),
                  incomingLeftOut ? 1 : 2);
    }
}
