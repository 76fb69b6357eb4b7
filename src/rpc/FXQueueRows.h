#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// One row of an incoming queue list, as its columns name it.
struct FXIncomingRow {
    int32_t id = 0;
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

// One row of an outgoing queue list.
struct FXOutgoingRow {
    int32_t id = 0;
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
};
