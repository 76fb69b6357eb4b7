#pragma once

#include "FXQueueRows.h"
#include "model/fax/FXIncomingFaxHeaders.h"
#include "model/fax/FXOutgoingFaxHeaders.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

class FXQueueCellTexts;

// The queue lists of the file channel: UTF-8 text, a header line of TAB-separated column
// names, then one row per line, cells matched to the header by position, no quoting. Columns
// are found by name in any order; the later of two equal names wins.
class FXQueueListParser {
public:
    // Every row of the list; a list without a header line, or whose header has no "ID"
    // column, raises UnsupportedFormatException (an error page is never taken as a list).
    // The list as it arrives, UTF-8 bytes; cells are decoded one by one.
    static std::vector<FXIncomingRow> IncomingRows(QByteArrayView utf8);
    static std::vector<FXOutgoingRow> OutgoingRows(QByteArrayView utf8);
    static std::vector<FXIncomingRow> IncomingRows(const QString& text);
    static std::vector<FXOutgoingRow> OutgoingRows(const QString& text);

    static FXIncomingFaxHeaders ParseIncomingHeaders(QByteArrayView line);
    static FXOutgoingFaxHeaders ParseOutgoingHeaders(QByteArrayView line);
    static FXIncomingRow ParseIncomingFax(QByteArrayView line, const FXIncomingFaxHeaders& headers);
    static FXOutgoingRow ParseOutgoingFax(QByteArrayView line, const FXOutgoingFaxHeaders& headers);
    // "yyyymmddThh:mm:ss" in UTC, read by fixed positions, shown at the command context's
    // offset from Greenwich time; positions past the end read as 0.
    static QDateTime ParseDateTime(QByteArrayView text);
    // The decimal number at the start of the cell, 0 for none.
    static int32_t ParseNumber(QByteArrayView cell);

private:
    static FXIncomingRow ParseIncomingFax(QByteArrayView line, const FXIncomingFaxHeaders& headers,
                                          FXQueueCellTexts& texts);
    static FXOutgoingRow ParseOutgoingFax(QByteArrayView line, const FXOutgoingFaxHeaders& headers,
                                          FXQueueCellTexts& texts);
};
