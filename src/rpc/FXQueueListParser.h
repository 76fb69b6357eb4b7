#pragma once

#include "FXQueueRows.h"
#include "model/fax/FXIncomingFaxHeaders.h"
#include "model/fax/FXOutgoingFaxHeaders.h"

#include <QByteArrayView>
#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class FXIncomingFax;
class FXQueueCellTexts;
class FXServerTime;

// The queue lists of the file channel: UTF-8 text, a header line of TAB-separated column
// names, then one row per line, cells matched to the header by position, no quoting. Columns
// are found by name in any order; the later of two equal names wins. Lists are read as they
// arrive, UTF-8 bytes; cells are decoded one by one.
class FXQueueListParser {
public:
    // The columns of a list's header line. A list without a header line, or whose header has
    // no "ID" column, raises UnsupportedFormatException: an error page is never taken as a list.
    static FXIncomingFaxHeaders IncomingHeaders(QByteArrayView list);
    static FXOutgoingFaxHeaders OutgoingHeaders(QByteArrayView list);
    // Hands every row of the list to row, in the list's order. Lines end in LF, CR LF or CR. A
    // row whose ID cell is no fax ID (FXFaxID::Parse), or that lacks it, names no item: it is logged
    // and skipped. A long list is
    // read ahead on other threads while row runs; what row raises passes out once they have
    // stopped. With unchanged, the list is read on this thread only, as an update's short list
    // is, and a row that unchanged answers true for from its cells is neither decoded nor
    // handed on.
    static void ReadIncomingRows(QByteArrayView list, const FXIncomingFaxHeaders& headers,
                                 const std::function<void(FXIncomingRow&&)>& row,
                                 const std::function<bool(const FXIncomingCells&)>& unchanged = {});
    // The same for a list whose rows are to become new items: each row is made into its item by
    // make on the thread that read it, any thread, so that a long list's items are made ahead
    // too; item receives them in the list's order on this thread.
    static void ReadIncomingItems(QByteArrayView list, const FXIncomingFaxHeaders& headers,
                                  const std::function<std::shared_ptr<FXIncomingFax>(FXIncomingRow&&)>& make,
                                  const std::function<void(std::shared_ptr<FXIncomingFax>&&)>& item);
    static void ReadOutgoingRows(QByteArrayView list, const FXOutgoingFaxHeaders& headers,
                                 const std::function<void(FXOutgoingRow&&)>& row,
                                 const std::function<bool(const FXOutgoingCells&)>& unchanged = {});
    // The moment of a usual date cell ("yyyymmddThh:mm:ss" in ASCII digits, a real date and
    // time), in seconds since 1970 GMT; none for any other cell, which only decoding reads.
    static std::optional<qint64> UsualMoment(QByteArrayView cell);

private:
    // Reads a row by its kind's column table.
    struct RowReader;

    static FXIncomingFaxHeaders ParseIncomingHeaders(QByteArrayView line);
    static FXOutgoingFaxHeaders ParseOutgoingHeaders(QByteArrayView line);
    // "yyyymmddThh:mm:ss" in UTC, read by fixed positions, shown in local time at the offset in
    // force then; positions past the end read as 0.
    static QDateTime ParseDateTime(QByteArrayView text, FXServerTime& time);
    // The decimal number at the start of the cell, 0 for none.
    static int32_t ParseNumber(QByteArrayView cell);
};
