#pragma once

#include "FXQueueRows.h"

#include <QVariantMap>

#include <memory>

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
    // An update row: State -1 removes the listed item, any other state applies the row.
    void UpdateIncoming(FXIncomingQueue& queue, FXIncomingRow row);
    void UpdateOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row);

    static constexpr int32_t kRemovedState = -1;

private:
    std::shared_ptr<FXIncomingFax> NewIncoming(FXIncomingRow&& row);
    std::shared_ptr<FXOutgoingFax> NewOutgoing(FXOutgoingRow&& row);
    // The recipient's fields of a row, shared by the rows of one addressee; the reference
    // holds until the next call.
    static const QVariantMap& IncomingFields(const FXIncomingRow& row);
    static const QVariantMap& OutgoingFields(const FXOutgoingRow& row);
};
