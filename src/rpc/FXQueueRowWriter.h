#pragma once

#include "FXQueueRemovals.h"
#include "FXQueueRows.h"

#include <QList>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <utility>

class FXFax;
class FXIncomingFax;
class FXIncomingQueue;
class FXOutgoingFax;
class FXOutgoingQueue;

// Brings a queue in line with one row of its list: the item of the row's ID is made when the
// queue lacks it and filled before it joins the queue; a listed item's fields take the row's
// values through the setters, so that the queue's monitors hear each change, and only a
// change: an unchanged recipient or sender number is left as it is. One writer serves the rows
// of one run of a queue command. A row's texts move into a new item.
class FXQueueRowWriter {
public:
    void ApplyIncoming(FXIncomingQueue& queue, FXIncomingRow row);
    void ApplyOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row);
    // The items MakeIncoming made of a list's rows, in the list's order: as ApplyIncoming of
    // each one's row, but the new ones join the queue in one step, with one notice.
    void ApplyIncoming(FXIncomingQueue& queue, QList<std::shared_ptr<FXFax>> made);
    // The new item of a row, as ApplyIncoming makes it for a queue that lacks the row's ID; on
    // any thread, since nothing hears the item yet.
    static std::shared_ptr<FXIncomingFax> MakeIncoming(FXIncomingRow&& row);
    // An update row: State -1 removes the listed item, any other state applies the row. The
    // removals wait for FinishUpdate, or for a later row of the item, and go in one walk of the
    // queue.
    void UpdateIncoming(FXIncomingQueue& queue, FXIncomingRow row);
    void UpdateOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row);
    // After the update rows of the queue's list: the items they removed leave.
    void FinishUpdate(FXIncomingQueue& queue);
    void FinishUpdate(FXOutgoingQueue& queue);
    // Whether an update row of these cells would change nothing, as UpdateChangesNothing, an
    // item that an earlier row removed counted as gone.
    bool UpdateLeavesAsIs(const FXIncomingQueue& queue, const FXIncomingCells& cells) const;
    bool UpdateLeavesAsIs(const FXOutgoingQueue& queue, const FXOutgoingCells& cells) const;
    // Whether the update row of these cells would leave the queue as it is, judged without
    // decoding them: a listed item whose every field equals its cell. False whenever the
    // cells alone cannot tell, such as a date in another form than the usual one.
    static bool UpdateChangesNothing(const FXIncomingQueue& queue, const FXIncomingCells& cells);
    static bool UpdateChangesNothing(const FXOutgoingQueue& queue, const FXOutgoingCells& cells);
    // An activity row: a new item whatever the queue lists, an outgoing one with the row's
    // reason as its status message.
    void AppendIncoming(FXIncomingQueue& queue, FXIncomingRow row);
    void AppendOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row);

    static constexpr int32_t kRemovedState = -1;

private:
    // Writes rows and compares cells by the queue kind's column table.
    struct ColumnWriter;

    std::shared_ptr<FXOutgoingFax> NewOutgoing(FXOutgoingRow&& row);
    // Whether the fax's only recipient, in To, is the contact a row gets from these recipient
    // cells (each a field's name and cell), as HasOnlyRecipient would find for a decoded row.
    static bool HasOnlyRowRecipient(const FXFax& fax,
                                    std::initializer_list<std::pair<QString, QByteArrayView>> cells);
    // The recipient's fields of a row, shared by the rows of one addressee; the reference
    // holds until the next call.
    static const QVariantMap& IncomingFields(const QString& to);
    static const QVariantMap& OutgoingFields(const QString& to, const QString& toNumber);

    FXQueueRemovals mIncomingRemovals;
    FXQueueRemovals mOutgoingRemovals;
};
