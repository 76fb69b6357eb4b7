#pragma once

#include "model/fax/FXFaxID.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// One row of an incoming queue list, as its columns name it: each member is the value of one
// column of FXQueueColumns::kIncoming, which reads and writes it.
struct FXIncomingRow {
    FXFaxID id;
    QDateTime dateTime;
    QString to;
    QString subject;
    int32_t state = 0;
    QString status;
    int32_t pages = 0;
    int32_t size = 0;
    QString from;
    QString fromNumber;
};

// One row of an outgoing queue list, the values of FXQueueColumns::kOutgoing.
struct FXOutgoingRow {
    FXFaxID id;
    QDateTime dateTime;
    QString from;
    QString to;
    QString toNumber;
    QString subject;
    int32_t state = 0;
    QString status;
    int32_t position = 0;
    int32_t priority = 0;
    bool confidential = false;
    // 1 fax, 2 e-mail, 3 both.
    int32_t communicationType = 1;
    // Why the fax was rejected, as an activity list gives it.
    QString reason;
};

// One row of an incoming queue list before its texts and date are decoded: its numbers read,
// its other cells views into the list, empty for a cell the row lacks and for a text that
// reads "<Unknown>". The ID is none when its cell is no fax ID or the row lacks it.
struct FXIncomingCells {
    std::optional<FXFaxID> id;
    QByteArrayView idCell;
    // A row without a date cell has no date, unlike one whose date cell is empty.
    std::optional<QByteArrayView> dateTime;
    QByteArrayView to;
    QByteArrayView subject;
    int32_t state = 0;
    QByteArrayView status;
    int32_t pages = 0;
    int32_t size = 0;
    QByteArrayView from;
    QByteArrayView fromNumber;
};

// The same for a row of an outgoing queue list.
struct FXOutgoingCells {
    std::optional<FXFaxID> id;
    QByteArrayView idCell;
    std::optional<QByteArrayView> dateTime;
    QByteArrayView from;
    QByteArrayView to;
    QByteArrayView toNumber;
    QByteArrayView subject;
    int32_t state = 0;
    QByteArrayView status;
    int32_t position = 0;
    int32_t priority = 0;
    bool confidential = false;
    int32_t communicationType = 1;
    QByteArrayView reason;
};
