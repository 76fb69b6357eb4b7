#pragma once

#include "FXQueueRows.h"

class FXIncomingQueue;
class FXOutgoingQueue;

// Brings a queue in line with one row of its list: the item of the row's ID is made when the
// queue lacks it, and its fields take the row's values through the setters, so that the
// queue's monitors hear each change.
class FXQueueRowWriter {
public:
    static void ApplyIncoming(FXIncomingQueue& queue, const FXIncomingRow& row);
    static void ApplyOutgoing(FXOutgoingQueue& queue, const FXOutgoingRow& row);
    // An update row: State -1 removes the listed item, any other state applies the row.
    static void UpdateIncoming(FXIncomingQueue& queue, const FXIncomingRow& row);
    static void UpdateOutgoing(FXOutgoingQueue& queue, const FXOutgoingRow& row);

    static constexpr int32_t kRemovedState = -1;
};
