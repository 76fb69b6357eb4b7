// An update compares each row with its listed item before decoding it, and skips a row that
// would change nothing. Whatever the row, the queue must end as the same update without the
// comparison leaves it: the same fields, the same announcements.

#include "model/FXMonitor.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "rpc/FXQueueListParser.h"
#include "rpc/FXQueueRowWriter.h"
#include "support/LocalZone.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

// Writes down each announcement as one line of text, the fax ID and the hint with a space between.
// Two runs can then be compared as plain lists, in the order the announcements came.
class Hints : public FXMonitor {
public:
    bool ModelChanged(FXObject* source, const QString& hint) override {
        // The cast gives null for a source that is not a fax, and such an announcement is recorded
        // under -1.
        const auto* fax = dynamic_cast<FXFax*>(source);
        hints << (fax ? fax->ID().Text() : QStringLiteral("-1")) + QLatin1Char(' ') + hint;
        return true;
    }
    QStringList hints;
};

// Flattens the recipients into one string, each as its mode, a colon and its key=value pairs. The
// recipients keep their order in the fax, while the pairs follow the sorted keys of the map, so
// the order in which fields were set makes no difference.
QString Recipients(const FXFax& fax) {
    QStringList recipients;
    for (int i = 0; i < fax.RecipientCount(); ++i) {
        // Both iterators of the loop below must come from the same map, so it is held here by
        // name.
        const QVariantMap fields = *fax.Recipient(i)->GetDictionary();
        QStringList texts;
        for (auto field = fields.cbegin(); field != fields.cend(); ++field)
            texts << field.key() + QLatin1Char('=') + field.value().toString();
        recipients << fax.RecipientMode(i) + QLatin1Char(':') + texts.join(QLatin1Char(','));
    }
    return recipients.join(QLatin1Char(';'));
}

// The fields that both kinds of fax share, as text, so that a failed comparison prints readable
// values. An invalid date becomes the words "no date". ISODate writes whole seconds, so 09:15:00
// and 09:15:01 differ here but fractions of a second would not.
QStringList FieldsOf(const FXFax& fax) {
    return {fax.ID().Text(),
            fax.DateTime().isValid() ? fax.DateTime().toString(Qt::ISODate) : QStringLiteral("no date"),
            Recipients(fax),
            fax.Subject(),
            QString::number(fax.State()),
            fax.Status(),
            fax.Sender()};
}

QStringList FieldsOf(const FXIncomingFax& fax) {
    // The cast selects the overload for the base class. Without it the call would choose this very
    // function and never return.
    return FieldsOf(static_cast<const FXFax&>(fax)) +
           QStringList{QString::number(fax.PageCount()), QString::number(fax.Size()), fax.SenderNumber()};
}

QStringList FieldsOf(const FXOutgoingFax& fax) {
    // As above, the cast to the base class keeps this overload from calling itself.
    return FieldsOf(static_cast<const FXFax&>(fax)) +
           QStringList{QString::number(fax.Position()), QString::number(fax.Priority()),
                       QString::number(fax.Confidential()), QString::number(fax.SendMode())};
}

// What an update leaves of a queue: every item's fields, what was announced, how many rows the
// comparison skipped.
struct Outcome {
    // In queue order, so a difference in the order of the items fails the comparison too.
    QList<QStringList> items;
    QStringList hints;
    // Stays 0 in a run without the comparison, since nothing else counts up.
    int skipped = 0;
};

// touch changes the loaded queue before the update.
template <class Queue, class Cells>
Outcome Update(const QByteArray& loaded, const QByteArray& update, bool compare,
               const std::function<void(Queue&)>& touch) {
    const auto queue = std::make_shared<Queue>();
    FXQueueRowWriter writer;
    Outcome outcome;
    // Stays empty when compare is false. That run is the reference the comparing run is measured
    // against.
    std::function<bool(const Cells&)> unchanged;
    if (compare) {
        unchanged = [&](const Cells& cells) {
            const bool same = writer.UpdateLeavesAsIs(*queue, cells);
            // A bool adds as 0 or 1, so this counts the rows the writer says would leave the queue
            // as it is.
            outcome.skipped += same;
            return same;
        };
    }
    Hints hints;
    // Only the branch for the given queue type is compiled. The incoming calls would not compile
    // for an outgoing queue, nor the other way round.
    if constexpr (std::is_same_v<Queue, FXIncomingQueue>) {
        // The first list is loaded without the comparison and before the monitor is attached, so
        // its announcements are not recorded.
        FXQueueListParser::ReadIncomingRows(
            loaded, FXQueueListParser::IncomingHeaders(loaded),
            [&](FXIncomingRow&& row) { writer.ApplyIncoming(*queue, std::move(row)); });
        if (touch)
            touch(*queue);
        // Attached only after touch has run, so the hints hold what the update announces and
        // nothing of the preparation.
        queue->AppendMonitor(&hints);
        FXQueueListParser::ReadIncomingRows(
            update, FXQueueListParser::IncomingHeaders(update),
            [&](FXIncomingRow&& row) { writer.UpdateIncoming(*queue, std::move(row)); }, unchanged);
        // Called after the last row but before the monitor is removed, so anything announced while
        // finishing is compared as well.
        writer.FinishUpdate(*queue);
    } else {
        FXQueueListParser::ReadOutgoingRows(
            loaded, FXQueueListParser::OutgoingHeaders(loaded),
            [&](FXOutgoingRow&& row) { writer.ApplyOutgoing(*queue, std::move(row)); });
        if (touch)
            touch(*queue);
        queue->AppendMonitor(&hints);
        FXQueueListParser::ReadOutgoingRows(
            update, FXQueueListParser::OutgoingHeaders(update),
            [&](FXOutgoingRow&& row) { writer.UpdateOutgoing(*queue, std::move(row)); }, unchanged);
        writer.FinishUpdate(*queue);
    }
    // hints is destroyed before the queue, being declared after it, so the queue must let go of it
    // first.
    queue->RemoveMonitor(&hints);
    for (int i = 0; i < queue->Count(); ++i)
        outcome.items << FieldsOf(*queue->Fax(i));
    outcome.hints = hints.hints;
    return outcome;
}

// An update list and how many of its rows list their item as it stands.
struct Variant {
    // Not owned. Some calls below build the list as a temporary QByteArray, which lives until the
    // call ends, so the pointer must not be kept beyond it.
    const char* list;
    int unchanged;
};

template <class Queue, class Cells>
void ExpectSameOutcomes(const QByteArray& loaded, const Variant& variant,
                        const std::function<void(Queue&)>& touch = {}) {
    SCOPED_TRACE(variant.list);
    // Both runs read their dates in the same zone, whatever the machine is set to. Berlin's clocks
    // go forward at 02:00 on 29 March 2026, half an hour after the date of outgoing item 8.
    const LocalZone berlin("Europe/Berlin");
    // Each run builds its own queue from the same bytes, so the first leaves nothing behind for
    // the second.
    const Outcome compared = Update<Queue, Cells>(loaded, variant.list, true, touch);
    const Outcome decoded = Update<Queue, Cells>(loaded, variant.list, false, touch);
    EXPECT_EQ(compared.items, decoded.items);
    EXPECT_EQ(compared.hints, decoded.hints);
    // Equal outcomes alone would also satisfy a comparison that never skips a row. The exact count
    // fails one that skips too little as well as one that skips too much.
    EXPECT_EQ(compared.skipped, variant.unchanged);
}

constexpr char kIncomingHeader[] = "ID\tDate\tTo\tSubject\tState\tStatus\tPages\tSize\tFrom\tFromNumber\n";
// The subject has characters of two, three and four bytes in UTF-8, and the last of them takes two
// units in a QString. Bytes and decoded text therefore differ in length.
constexpr char kIncomingRow[] =
    "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100\n";
// An item without recipient or texts.
constexpr char kIncomingBare[] = "9\t20260701T12:00:00\t<Unknown>\t\t1\t\t0\t0\t\t\n";
// An item whose subject keeps a byte order mark: decoding drops only the first of two.
constexpr char kIncomingMarked[] =
    "11\t20260701T12:00:00\tdemo\t\xEF\xBB\xBF\xEF\xBB\xBFNotice\t1\t\t0\t0\t\t\n";

} // namespace

TEST(QueueUpdateCompare, AnIncomingRowIsSkippedOnlyWhenApplyingItWouldChangeNothing) {
    const QByteArray loaded = QByteArray(kIncomingHeader) + kIncomingRow + kIncomingBare + kIncomingMarked;
    const QByteArray header(kIncomingHeader);
    // Not every row that is decoded changes something. The subject with one byte order mark in
    // front decodes to the loaded subject, since decoding drops the mark, yet the row is expected
    // to be decoded and not skipped.
    const QByteArray rows[] = {
        // Each row lists item 7 as it stands but for one cell, item 9 as it stands.
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:01\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t2026-12-30T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\treception\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tDEMO\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\t<unknown>\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀 (revised)\t0\tReceived\t3\t1234\tAcme\t+1 212 555 "
        "0100",
        "7\t20261230T09:15:00\tdemo\tINVOICE – MÜLLER 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Mu\xCC\x88ller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\t\xEF\xBB\xBFInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 "
        "0100",
        "7\t20261230T09:15:00\tdemo\tInvoice \xFF Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller \xF0\x9F\x98\t0\tReceived\t3\t1234\tAcme\t+1 212 555 "
        "0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t1\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t-1\tReceived\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tViewed\t3\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t4\t1234\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234 bytes\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1235\tAcme\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme Ltd\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\t<Unknown>\t+1 212 555 0100",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0101",
        "7\t20261230T09:15:00\tdemo\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme",
        "7\t20261230T09:15:00",
    };
    for (const QByteArray& row : rows) {
        // Rows are told apart by address, which works because the loop takes them by reference.
        // Row 17 gives the size as "1234 bytes" and still counts as unchanged. The index must move
        // along when a row is inserted before it.
        const bool same = &row == &rows[0] || &row == &rows[17];
        // Item 9 follows unchanged in each list, so one row is skipped even when the row for item
        // 7 is not: 1 + 1 = 2 for the two matching rows, 0 + 1 = 1 for the others.
        ExpectSameOutcomes<FXIncomingQueue, FXIncomingCells>(
            loaded, {header + row + '\n' + kIncomingBare, same ? 2 : 1});
    }
    // A missing column counts as unchanged only where the item has nothing there. Without To, item
    // 9 is skipped because it has no recipient, while item 7 is not because it has "demo". Item 11
    // listed with its two marks decodes to the subject it already has, but is expected to be
    // decoded all the same.
    const Variant lists[] = {
        // Columns the header leaves out read as empty: a date, a recipient, a text.
        {"ID\tTo\tSubject\tState\tStatus\tPages\tSize\tFrom\tFromNumber\n9\t\t\t1\t\t0\t0\t\t\n", 0},
        {"ID\tDate\tSubject\tState\tStatus\tPages\tSize\tFrom\tFromNumber\n9\t20260701T12:00:"
         "00\t\t1\t\t0\t0\t\t\n",
         1},
        {"ID\tDate\tSubject\tState\tStatus\tPages\tSize\tFrom\tFromNumber\n"
         "7\t20261230T09:15:00\tInvoice – Müller 😀\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100\n",
         0},
        {"ID\tDate\tTo\tState\tStatus\tPages\tSize\tFrom\tFromNumber\n"
         "7\t20261230T09:15:00\tdemo\t0\tReceived\t3\t1234\tAcme\t+1 212 555 0100\n",
         0},
        // A new item.
        {"ID\tDate\n8\t20261230T09:15:00\n", 0},
        // Item 11 listed with one byte order mark, and with the two it was loaded with.
        {"ID\tDate\tTo\tSubject\tState\n11\t20260701T12:00:00\tdemo\t\xEF\xBB\xBFNotice\t1\n", 0},
        {"ID\tDate\tTo\tSubject\tState\n11\t20260701T12:00:00\tdemo\t\xEF\xBB\xBF\xEF\xBB\xBFNotice\t1\n", 0},
    };
    for (const Variant& list : lists)
        ExpectSameOutcomes<FXIncomingQueue, FXIncomingCells>(loaded, list);

    // Item 7 as listed, after the user gave its recipient a field of its own or a name in
    // other letters, or a second recipient.
    const std::function<void(FXIncomingQueue&)> touches[] = {
        [](FXIncomingQueue& queue) {
            queue.FaxWithID(FXFaxID(7))
                ->Recipient(0)
                ->SetValue(QStringLiteral("Company"), QStringLiteral("Acme"));
        },
        [](FXIncomingQueue& queue) {
            // The loaded name is "demo", so only the case of one letter differs.
            queue.FaxWithID(FXFaxID(7))
                ->Recipient(0)
                ->SetValue(QStringLiteral("FullName"), QStringLiteral("Demo"));
        },
        [](FXIncomingQueue& queue) {
            queue.FaxWithID(FXFaxID(7))->AppendRecipient(std::make_shared<FXContact>(), QString());
        },
    };
    // The row is byte for byte the loaded one, so only the changed recipient can keep it from
    // being skipped. Hence 0.
    for (const auto& touch : touches)
        ExpectSameOutcomes<FXIncomingQueue, FXIncomingCells>(loaded, {header + kIncomingRow, 0}, touch);
}

TEST(QueueUpdateCompare, AnOutgoingRowIsSkippedOnlyWhenApplyingItWouldChangeNothing) {
    const QByteArray header =
        "ID\tDate\tFrom\tTo\tToNumber\tSubject\tState\tStatus\tPosition\tPriority\tCommType\n";
    const QByteArray loaded = header +
                              "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – "
                              "Müller\t0\tQueued\t1\t50\t3\n" +
                              "8\t20260329T01:30:00\tdemo\tPrivate\t\tPRIVATE\t2\tSending\t0\t10\t1\n";
    // Repeats the loaded row of item 8 exactly, so each update below skips at least this one.
    const QByteArray kept = "8\t20260329T01:30:00\tdemo\tPrivate\t\tPRIVATE\t2\tSending\t0\t10\t1\n";
    const QByteArray rows[] = {
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t0\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – "
        "Müller\t0\tQueued\t1\t50\t3.0",
        "7\t20261230T10:00:01\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t0\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\treception\tHarbour Legal\t+1 718 555 0199\tContract – "
        "Müller\t0\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal LLP\t+1 718 555 0199\tContract – "
        "Müller\t0\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0198\tContract – Müller\t0\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t\tContract – Müller\t0\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tPrivate\t+1 718 555 0199\tprivate\t0\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller.\t0\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t1\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t-1\tQueued\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t0\tSending\t1\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t0\tQueued\t2\t50\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t0\tQueued\t1\t51\t3",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t0\tQueued\t1\t50\t2",
        "7\t20261230T10:00:00\tdemo\tHarbour Legal\t+1 718 555 0199\tContract – Müller\t0\tQueued\t1\t50",
    };
    for (const QByteArray& row : rows) {
        // Only the first row matches. The second differs just in writing the last cell as 3.0
        // instead of 3, and that is enough for it to be decoded.
        const bool same = &row == &rows[0];
        ExpectSameOutcomes<FXOutgoingQueue, FXOutgoingCells>(loaded,
                                                             {header + row + '\n' + kept, same ? 2 : 1});
    }
}
