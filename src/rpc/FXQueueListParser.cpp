#include "FXQueueListParser.h"

#include "FXQueueCellTexts.h"
#include "FXQueueColumns.h"
#include "FXServerTime.h"
#include "base/AppServices.h"
#include "platform/ComputePool.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/RunLockReleaser.h"

#include <QDate>
#include <QScopeGuard>
#include <QTime>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <functional>
#include <future>
#include <memory>

namespace {
// Spaces and line ends only: a TAB is a cell boundary, and trimming it would move the cells of
// a row whose first or last cell is empty.
QByteArrayView TrimLine(QByteArrayView line) {
    auto blank = [](char c) {
        return c == ' ' || c == '\r' || c == '\n';
    };
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && blank(line[begin]))
        ++begin;
    while (end > begin && blank(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

// The index of the first byte at from or later that is a or b, -1 for none. Sixteen bytes at a
// time in place: cells and lines are short, and a call of memchr per cell costs more than the
// scan.
qsizetype FindEither(QByteArrayView text, qsizetype from, char a, char b) {
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    auto found = [&](qsizetype block) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block));
        return unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, first), _mm_cmpeq_epi8(chunk, second))));
    };
    for (; size - at >= 16; at += 16) {
        if (const unsigned bits = found(at))
            return at + std::countr_zero(bits);
    }
    // The rest as the end of the text's last sixteen bytes, without the bytes before at.
    if (at < size && size >= 16) {
        const unsigned bits = found(size - 16) >> (at - (size - 16));
        return bits ? at + std::countr_zero(bits) : -1;
    }
#endif
    for (; at < size; ++at) {
        if (data[at] == a || data[at] == b)
            return at;
    }
    return -1;
}

// Calls cell(position, text) for every TAB-separated cell of line. The line's TABs are found
// sixteen bytes at a time in one pass, as a mask of their places: most cells are shorter than
// what a search per cell would read.
template <class Cell> void ForEachCell(QByteArrayView line, Cell cell) {
    int position = 0;
    qsizetype start = 0;
    // Hands on the cells that end at the TABs of bits, whose lowest bit stands for from. Always
    // inline: a call for every sixteen bytes would cost more than reading their cells.
    auto cellsBefore = [&](unsigned bits, qsizetype from) __attribute__((always_inline)) {
        for (; bits; bits &= bits - 1) {
            const qsizetype tab = from + std::countr_zero(bits);
            cell(position++, line.sliced(start, tab - start));
            start = tab + 1;
        }
    };
    const char* const data = line.data();
    const qsizetype size = line.size();
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i tabs = _mm_set1_epi8('\t');
    auto tabsFrom = [&](qsizetype block) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block));
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, tabs)));
    };
    for (; size - at >= 16; at += 16)
        cellsBefore(tabsFrom(at), at);
    // The rest as the end of the line's last sixteen bytes, without the bytes before at.
    if (at < size && size >= 16) {
        cellsBefore(tabsFrom(size - 16) >> (at - (size - 16)), at);
        at = size;
    }
#endif
    for (; at < size; ++at) {
        if (data[at] == '\t')
            cellsBefore(1, at);
    }
    cell(position, line.sliced(start));
}

// The first line end (LF or CR) at from or later, -1 for none.
qsizetype LineEndFrom(QByteArrayView text, qsizetype from) {
    return FindEither(text, from, '\n', '\r');
}

// A line of only TABs and spaces holds no value: a gap between rows, not a row without an ID.
// A trimmed line with a value mostly starts with it, so one byte usually decides.
bool IsBlank(QByteArrayView line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == '\t' || c == ' '; });
}

// Calls row(line) for every line of body that is not blank; a line ends in LF, CR LF or CR.
template <class Row> void ForEachLine(QByteArrayView body, Row row) {
    qsizetype start = 0;
    while (start < body.size()) {
        const qsizetype found = LineEndFrom(body, start);
        const qsizetype end = found < 0 ? body.size() : found;
        const QByteArrayView line = TrimLine(body.sliced(start, end - start));
        if (!IsBlank(line))
            row(line);
        const bool crlf = end + 1 < body.size() && body[end] == '\r' && body[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
}

bool Is(QAnyStringView cell, QLatin1StringView name) {
    return QAnyStringView::compare(cell, name, Qt::CaseInsensitive) == 0;
}

bool IsCell(QByteArrayView cell, QLatin1StringView name) {
    return Is(QUtf8StringView(cell.data(), cell.size()), name);
}

// No text for a cell that reads "<Unknown>".
QByteArrayView UnlessUnknown(QByteArrayView cell) {
    // Only a cell that starts with "<" can read "<Unknown>" in any letter case.
    const bool unknown = cell.startsWith('<') && IsCell(cell, QLatin1StringView("<Unknown>"));
    return unknown ? QByteArrayView() : cell;
}

// A row without an ID, or whose ID cell only begins like one ("4e2", "12abc", a number beyond
// 32 bits), would be taken for another item; it is skipped, told in the log. Answers the row's
// absence.
std::nullopt_t LogSkipped(const char* list, QByteArrayView id) {
    const QByteArrayView shown = id.first(std::min<qsizetype>(id.size(), 40));
    AppServices::Log(QStringLiteral("Skipped a row of the %1 queue list: its ID \"%2\" is no fax ID")
                         .arg(QLatin1String(list), QString::fromUtf8(shown)));
    return std::nullopt;
}

// One row per line at most, so that the rows are never moved while growing: no more lines
// than line end characters. A list of CR LF lines reserves twice its rows, which stay untouched.
qsizetype MostRows(QByteArrayView text) {
    return qsizetype(std::count(text.begin(), text.end(), '\n') +
                     std::count(text.begin(), text.end(), '\r')) +
           1;
}

// Numbers and dates are read from the bytes: their digits are ASCII. Positions count
// characters, so a date cell with other characters is read from its decoded text.
char16_t Unit(QChar c) {
    return c.unicode();
}

char16_t Unit(char c) {
    return char16_t(uchar(c));
}

// Saturates past 2^40, so that a number too large for 32 bits stays too large.
template <class View> int64_t NumberOf(View cell) {
    qsizetype i = 0;
    auto at = [&cell](qsizetype index) {
        return Unit(cell[index]);
    };
    while (i < cell.size() && at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < cell.size() && (at(i) == u'-' || at(i) == u'+'))
        negative = at(i++) == u'-';
    int64_t value = 0;
    for (; i < cell.size() && at(i) >= u'0' && at(i) <= u'9'; ++i) {
        if (value < (int64_t(1) << 40))
            value = value * 10 + (at(i) - u'0');
    }
    return negative ? -value : value;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Days from 1970-01-01 to a valid Gregorian date of a year from 1 on.
int64_t DaysSinceEpoch(int year, int month, int day) {
    const int64_t y = year - (month <= 2);
    const int64_t era = y / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The fields' moment in seconds since 1970, for fields of a real date and time of a year from
// 1 on: the common well-formed cell, without building a date and a time first.
std::optional<qint64> PlainMoment(int year, int month, int day, int hour, int minute, int second) {
    const bool plain = year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
                       minute < 60 && second >= 0 && second < 60;
    if (!plain)
        return std::nullopt;
    return DaysSinceEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// The fields' moment in local time; months and days of 0 (a short cell) become the first, so
// that the date stays valid.
QDateTime DateTimeFrom(int year, int month, int day, int hour, int minute, int second, FXServerTime& time) {
    month = std::max(1, month);
    day = std::max(1, day);
    if (const auto moment = PlainMoment(year, month, day, hour, minute, second))
        return time.Local(*moment);
    const QDateTime utc(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    return utc.isValid() ? time.Local(utc.toSecsSinceEpoch()) : utc;
}

template <class View> QDateTime DateTimeOf(View text, FXServerTime& time) {
    auto field = [text](qsizetype from, qsizetype length) {
        const auto number =
            from < text.size() ? NumberOf(text.sliced(from, std::min(length, text.size() - from))) : 0;
        return static_cast<int32_t>(number);
    };
    return DateTimeFrom(field(0, 4), field(4, 2), field(6, 2), field(9, 2), field(12, 2), field(15, 2), time);
}

// The usual cell: its first seventeen bytes ASCII, with digits at every position of a field,
// so that byte and character positions agree and each field is its digits. Reads the fields
// in place; false for any other cell.
bool PlainFields(QByteArrayView text, int (&fields)[6]) {
    static constexpr qsizetype kStarts[] = {0, 4, 6, 9, 12, 15};
    static constexpr qsizetype kLengths[] = {4, 2, 2, 2, 2, 2};
    constexpr qsizetype kPlainLength = 17;
    if (text.size() < kPlainLength)
        return false;
    for (qsizetype i = 0; i < kPlainLength; ++i) {
        if (uchar(text[i]) >= 0x80)
            return false;
    }
    for (int field = 0; field < 6; ++field) {
        int value = 0;
        for (qsizetype i = kStarts[field]; i < kStarts[field] + kLengths[field]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        fields[field] = value;
    }
    return true;
}

// Calls visit(FXQueueColumnAt<Table, I>()) for the columns of the table in its order until one
// answers true.
template <const auto& Table, class Visit> void FirstColumn(Visit visit) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        (visit(FXQueueColumnAt<Table, I>()) || ...);
    }
    (std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>>());
}

// Each header cell sets the index of the first column whose name it matches, in any letter case.
template <class Headers, const auto& Table> Headers HeadersOf(QByteArrayView line) {
    Headers headers;
    ForEachCell(line, [&](int position, QByteArrayView cell) {
        FirstColumn<Table>([&](auto at) {
            constexpr const auto& column = decltype(at)::kColumn;
            if (!column.name || !IsCell(cell, QLatin1StringView(column.name)))
                return false;
            headers.*column.index = position;
            return true;
        });
    });
    return headers;
}

void RequireID(int idIndex) {
    if (idIndex < 0)
        throw UnsupportedFormatException(QStringLiteral("The queue list has no \"ID\" column"));
}

QByteArrayView HeaderOf(QByteArrayView text) {
    const QByteArrayView all = TrimLine(text);
    const qsizetype end = LineEndFrom(all, 0);
    return TrimLine(end < 0 ? all : all.first(end));
}

// The rows after the header line; the LF of a header's CR LF begins a blank line.
QByteArrayView BodyOf(QByteArrayView text) {
    const QByteArrayView all = TrimLine(text);
    const qsizetype end = LineEndFrom(all, 0);
    return end < 0 ? QByteArrayView() : all.sliced(end + 1);
}

// A long list is read in pieces of whole lines, all but the first on the compute pool's
// threads; a piece smaller than this costs more to hand over than to read. An update of a
// thousand rows makes a few pieces, so that this thread, which also applies every row, reads
// only a part of them.
constexpr qsizetype kLeastPiece = qsizetype(1) << 15;

std::vector<QByteArrayView> PiecesOf(QByteArrayView body) {
    // Only a long list starts the pool's threads.
    const qsizetype most = body.size() / kLeastPiece;
    const qsizetype count =
        most < 2 ? 1 : std::min(most, qsizetype(platform::ComputePool::Shared().ThreadCount()) + 1);
    std::vector<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 1; i < count; ++i) {
        // A piece may end between the CR and the LF of a line end: the LF begins a blank line.
        const qsizetype lineEnd = LineEndFrom(body, std::max(start, body.size() * i / count));
        if (lineEnd < 0)
            break;
        pieces.push_back(body.sliced(start, lineEnd + 1 - start));
        start = lineEnd + 1;
    }
    pieces.push_back(body.sliced(start));
    return pieces;
}

// The pieces of one list and who reads each: the first thread to claim a piece reads it. The
// state outlives the read, so that a pool thread that comes to a piece late finds it claimed
// and touches nothing else.
template <class Row> struct Pieces {
    enum Reader { kNobody, kPool, kCaller };
    explicit Pieces(std::vector<QByteArrayView> texts)
        : text(std::move(texts)), rows(text.size()), reader(new std::atomic<int>[text.size()]) {
        for (size_t i = 0; i < text.size(); ++i)
            reader[i] = kNobody;
    }
    bool Claim(size_t piece, Reader by) {
        int nobody = kNobody;
        return reader[piece].compare_exchange_strong(nobody, by);
    }
    std::vector<QByteArrayView> text;
    std::vector<std::vector<Row>> rows;
    std::unique_ptr<std::atomic<int>[]> reader;
};

// Hands every row of body to take, in the list's order; cellsOf(line) splits one row into its
// cells and decode(cells, texts, time) reads them, none for a row to skip. This thread reads
// the first piece and hands on each row at once, while the later pieces are read ahead on the
// pool's threads, each piece with its own shared texts and offsets: the threads share nothing
// but the list and the zone's known spans. A piece that no pool thread has started when this
// thread comes to it, on a busy machine, this thread reads itself. Once the header is good no
// row fails the list, so handing on rows before the last is read takes nothing from a list
// that would fail.
template <class Row, class CellsOf, class Decode>
void ReadAhead(QByteArrayView body, CellsOf cellsOf, Decode decode, const std::function<void(Row&&)>& take) {
    const auto pieces = std::make_shared<Pieces<Row>>(PiecesOf(body));
    const size_t count = pieces->text.size();
    std::vector<std::future<void>> reads(count);
    // Whatever ends this function, no read goes on in what it owns: a piece not yet started is
    // claimed here, one a pool thread reads is waited for.
    const auto settleReads = qScopeGuard([&] {
        for (size_t i = 1; i < count; ++i) {
            if (!pieces->Claim(i, Pieces<Row>::kCaller) && pieces->reader[i] == Pieces<Row>::kPool &&
                reads[i].valid())
                reads[i].wait();
        }
    });
    for (size_t i = 1; i < count; ++i) {
        reads[i] = platform::ComputePool::Shared().Run([pieces, &cellsOf, &decode, i] {
            if (!pieces->Claim(i, Pieces<Row>::kPool))
                return;
            std::vector<Row>& rows = pieces->rows[i];
            rows.reserve(MostRows(pieces->text[i]));
            FXQueueCellTexts texts;
            FXServerTime time;
            ForEachLine(pieces->text[i], [&](QByteArrayView line) {
                if (std::optional<Row> row = decode(cellsOf(line), texts, time))
                    rows.push_back(std::move(*row));
            });
        });
    }
    FXQueueCellTexts texts;
    FXServerTime time;
    for (size_t i = 0; i < count; ++i) {
        if (i == 0 || pieces->Claim(i, Pieces<Row>::kCaller)) {
            ForEachLine(pieces->text[i], [&](QByteArrayView line) {
                if (std::optional<Row> row = decode(cellsOf(line), texts, time))
                    take(std::move(*row));
            });
            continue;
        }
        {
            // The pool's read touches no model object: the program goes on while it ends.
            const platform::RunLockReleaser released;
            reads[i].get();
        }
        for (Row& row : pieces->rows[i])
            take(std::move(row));
        pieces->rows[i] = {};
    }
}

// ReadAhead's rows, or with unchanged those that unchanged(cells) does not answer true for,
// all read on this thread, which alone may look at what the rows change.
template <class Row, class Cells, class CellsOf, class Decode>
void ReadRows(QByteArrayView body, CellsOf cellsOf, Decode decode,
              const std::function<bool(const Cells&)>& unchanged, const std::function<void(Row&&)>& take) {
    if (!unchanged)
        return ReadAhead<Row>(body, cellsOf, decode, take);
    FXQueueCellTexts texts;
    FXServerTime time;
    ForEachLine(body, [&](QByteArrayView line) {
        // A long list of unchanged rows is read under the run lock, which the program gets
        // between rows.
        platform::Yield();
        const Cells cells = cellsOf(line);
        if (unchanged(cells))
            return;
        if (std::optional<Row> row = decode(cells, texts, time))
            take(std::move(*row));
    });
}

} // namespace

int32_t FXQueueListParser::ParseNumber(QByteArrayView cell) {
    return static_cast<int32_t>(NumberOf(cell));
}

std::optional<qint64> FXQueueListParser::UsualMoment(QByteArrayView cell) {
    int fields[6];
    if (!PlainFields(cell, fields))
        return std::nullopt;
    return PlainMoment(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

QDateTime FXQueueListParser::ParseDateTime(QByteArrayView text, FXServerTime& time) {
    int fields[6];
    if (PlainFields(text, fields))
        return DateTimeFrom(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], time);
    for (const char c : text) {
        if (uchar(c) >= 0x80)
            return DateTimeOf(QStringView(QString::fromUtf8(text)), time);
    }
    return DateTimeOf(text, time);
}

// The reading of one row by its kind's column table.
struct FXQueueListParser::RowReader {
    template <class Cells, const auto& Table, class Headers>
    static Cells CellsOf(QByteArrayView line, const Headers& headers) {
        Cells cells;
        ForEachCell(line, [&](int position, QByteArrayView cell) {
            FirstColumn<Table>([&](auto at) {
                constexpr const auto& column = decltype(at)::kColumn;
                constexpr FXCellRead read = kQueueColumnRead<decltype(column)>;
                if constexpr (read == FXCellRead::Derived) {
                    return false;
                } else {
                    if (position != headers.*column.index)
                        return false;
                    auto& value = cells.*column.cell;
                    if constexpr (read == FXCellRead::Key) {
                        cells.id = FXFaxID::Parse(cell);
                        value = cell;
                    } else if constexpr (read == FXCellRead::KnownText) {
                        value = UnlessUnknown(cell);
                    } else if constexpr (read == FXCellRead::Number) {
                        value = ParseNumber(cell);
                    } else if constexpr (read == FXCellRead::SendMode) {
                        value = cell == "3" ? 3 : cell == "2" ? 2 : 1;
                    } else {
                        value = cell;
                    }
                    return true;
                }
            });
        });
        FXForEachQueueColumn<Table>([&](auto at) {
            constexpr const auto& column = decltype(at)::kColumn;
            if constexpr (kQueueColumnRead<decltype(column)> == FXCellRead::Derived)
                cells.*column.cell = column.derive(cells);
        });
        return cells;
    }

    // None for a row to skip.
    template <class Row, const auto& Table, class Cells, class Headers>
    static std::optional<Row> Decode(const char* list, const Cells& cells, const Headers& headers,
                                     FXQueueCellTexts& texts, FXServerTime& time) {
        if (!cells.id)
            return LogSkipped(list, cells.idCell);
        Row row;
        FXForEachQueueColumn<Table>([&](auto at) {
            constexpr const auto& column = decltype(at)::kColumn;
            constexpr FXCellRead read = kQueueColumnRead<decltype(column)>;
            const auto& cell = cells.*column.cell;
            if constexpr (read == FXCellRead::Key) {
                row.*column.value = *cells.id;
            } else if constexpr (read == FXCellRead::Date) {
                if (cell)
                    row.*column.value = ParseDateTime(*cell, time);
            } else if constexpr (read == FXCellRead::Text || read == FXCellRead::KnownText) {
                row.*column.value = texts.Text(headers.*column.index, cell);
            } else {
                row.*column.value = cell;
            }
        });
        return row;
    }

    // ReadRows of the list's rows by the column table; name names the list in the log.
    template <class Row, const auto& Table, class Headers, class Cells>
    static void Rows(const char* name, QByteArrayView list, const Headers& headers,
                     const std::function<bool(const Cells&)>& unchanged,
                     const std::function<void(Row&&)>& take) {
        ReadRows<Row, Cells>(
            BodyOf(list), [&](QByteArrayView line) { return CellsOf<Cells, Table>(line, headers); },
            [&](const Cells& cells, FXQueueCellTexts& texts, FXServerTime& time) {
                return Decode<Row, Table>(name, cells, headers, texts, time);
            },
            unchanged, take);
    }
};

bool FXQueueConfidential(const FXOutgoingCells& cells) {
    return IsCell(cells.subject, QLatin1StringView("Private")) &&
           IsCell(cells.to, QLatin1StringView("Private"));
}

FXIncomingFaxHeaders FXQueueListParser::ParseIncomingHeaders(QByteArrayView line) {
    return HeadersOf<FXIncomingFaxHeaders, FXQueueColumns::kIncoming>(line);
}

FXOutgoingFaxHeaders FXQueueListParser::ParseOutgoingHeaders(QByteArrayView line) {
    return HeadersOf<FXOutgoingFaxHeaders, FXQueueColumns::kOutgoing>(line);
}

FXIncomingFaxHeaders FXQueueListParser::IncomingHeaders(QByteArrayView list) {
    const FXIncomingFaxHeaders headers = ParseIncomingHeaders(HeaderOf(list));
    RequireID(headers.idIndex);
    return headers;
}

FXOutgoingFaxHeaders FXQueueListParser::OutgoingHeaders(QByteArrayView list) {
    const FXOutgoingFaxHeaders headers = ParseOutgoingHeaders(HeaderOf(list));
    RequireID(headers.idIndex);
    return headers;
}

void FXQueueListParser::ReadIncomingRows(QByteArrayView list, const FXIncomingFaxHeaders& headers,
                                         const std::function<void(FXIncomingRow&&)>& row,
                                         const std::function<bool(const FXIncomingCells&)>& unchanged) {
    RowReader::Rows<FXIncomingRow, FXQueueColumns::kIncoming>("incoming", list, headers, unchanged, row);
}

void FXQueueListParser::ReadIncomingItems(
    QByteArrayView list, const FXIncomingFaxHeaders& headers,
    const std::function<std::shared_ptr<FXIncomingFax>(FXIncomingRow&&)>& make,
    const std::function<void(std::shared_ptr<FXIncomingFax>&&)>& item) {
    constexpr const auto& columns = FXQueueColumns::kIncoming;
    ReadAhead<std::shared_ptr<FXIncomingFax>>(
        BodyOf(list),
        [&headers](QByteArrayView line) {
            return RowReader::CellsOf<FXIncomingCells, columns>(line, headers);
        },
        [&headers, &make](const FXIncomingCells& cells, FXQueueCellTexts& texts,
                          FXServerTime& time) -> std::optional<std::shared_ptr<FXIncomingFax>> {
            std::optional<FXIncomingRow> row =
                RowReader::Decode<FXIncomingRow, columns>("incoming", cells, headers, texts, time);
            if (!row)
                return std::nullopt;
            return make(std::move(*row));
        },
        item);
}

void FXQueueListParser::ReadOutgoingRows(QByteArrayView list, const FXOutgoingFaxHeaders& headers,
                                         const std::function<void(FXOutgoingRow&&)>& row,
                                         const std::function<bool(const FXOutgoingCells&)>& unchanged) {
    RowReader::Rows<FXOutgoingRow, FXQueueColumns::kOutgoing>("outgoing", list, headers, unchanged, row);
}
