#include "FXQueueListParser.h"

#include "FXCommandContext.h"
#include "platform/PlatformExceptions.h"

#include <QDate>
#include <QHash>
#include <QTime>

// The names, numbers and status words of a queue repeat from row to row: equal cells of one
// list share one text, which keeps a long queue small and spares most allocations.
class FXQueueCellTexts {
public:
    QString Text(QStringView cell) {
        if (cell.isEmpty())
            return {};
        const auto found = mTexts.constFind(cell);
        if (found != mTexts.cend())
            return *found;
        QString text = cell.toString();
        if (mTexts.size() < kLimit)
            mTexts.insert(QStringView(text), text);
        return text;
    }

private:
    static constexpr qsizetype kLimit = 1 << 16;
    // The keys view the stored texts themselves, which the hash keeps alive.
    QHash<QStringView, QString> mTexts;
};

namespace {
// Spaces and line ends only: a TAB is a cell boundary, and trimming it would move the cells of
// a row whose first or last cell is empty.
QStringView TrimLine(QStringView line) {
    auto blank = [](QChar c) {
        return c == u' ' || c == u'\r' || c == u'\n';
    };
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && blank(line[begin]))
        ++begin;
    while (end > begin && blank(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

// Calls cell(position, text) for every TAB-separated cell of line.
template <class Cell> void ForEachCell(QStringView line, Cell cell) {
    int position = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = line.indexOf(u'\t', start);
        const qsizetype end = tab < 0 ? line.size() : tab;
        cell(position++, line.sliced(start, end - start));
        if (tab < 0)
            return;
        start = tab + 1;
    }
}

// Calls row(line) for every line after the header that is not blank.
template <class Row> void ForEachRow(const QString& text, Row row) {
    const QStringView all = TrimLine(text);
    const qsizetype firstEnd = all.indexOf(u'\n');
    qsizetype start = firstEnd < 0 ? all.size() : firstEnd + 1;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        const QStringView line = TrimLine(all.sliced(start, end - start));
        if (!line.isEmpty())
            row(line);
        start = end + 1;
    }
}

bool Is(QStringView cell, QLatin1StringView name) {
    return cell.compare(name, Qt::CaseInsensitive) == 0;
}

QString UnlessUnknown(QStringView cell, FXQueueCellTexts& texts) {
    return Is(cell, QLatin1StringView("<Unknown>")) ? QString() : texts.Text(cell);
}

void RequireID(int idIndex) {
    if (idIndex < 0)
        throw UnsupportedFormatException(QStringLiteral("The queue list has no \"ID\" column"));
}

QStringView HeaderOf(const QString& text) {
    const QStringView all = TrimLine(text);
    const qsizetype end = all.indexOf(u'\n');
    return TrimLine(end < 0 ? all : all.first(end));
}
} // namespace

int32_t FXQueueListParser::ParseNumber(QStringView cell) {
    qsizetype i = 0;
    while (i < cell.size() && cell[i] == u' ')
        ++i;
    bool negative = false;
    if (i < cell.size() && (cell[i] == u'-' || cell[i] == u'+'))
        negative = cell[i++] == u'-';
    int64_t value = 0;
    for (; i < cell.size() && cell[i] >= u'0' && cell[i] <= u'9'; ++i) {
        if (value < (int64_t(1) << 40))
            value = value * 10 + (cell[i].unicode() - u'0');
    }
    return static_cast<int32_t>(negative ? -value : value);
}

QDateTime FXQueueListParser::ParseDateTime(QStringView text) {
    auto field = [text](qsizetype from, qsizetype length) {
        return from < text.size() ? ParseNumber(text.sliced(from, std::min(length, text.size() - from))) : 0;
    };
    // Months and days of 0 (a short cell) become the first, so that the date stays valid.
    const QDate date(field(0, 4), std::max(1, field(4, 2)), std::max(1, field(6, 2)));
    // The cell's UTC moment shown at the start-up offset: the same fields as local fields
    // plus that offset, without a time zone lookup per row.
    const QDateTime utc(date, QTime(field(9, 2), field(12, 2), field(15, 2)), Qt::UTC);
    return utc.toOffsetFromUtc(FXCommandContext::GMTOffset());
}

FXIncomingFaxHeaders FXQueueListParser::ParseIncomingHeaders(QStringView line) {
    FXIncomingFaxHeaders headers;
    ForEachCell(line, [&headers](int position, QStringView cell) {
        if (Is(cell, QLatin1StringView("ID")))
            headers.idIndex = position;
        else if (Is(cell, QLatin1StringView("Date")))
            headers.dateIndex = position;
        else if (Is(cell, QLatin1StringView("To")))
            headers.toIndex = position;
        else if (Is(cell, QLatin1StringView("Subject")))
            headers.subjectIndex = position;
        else if (Is(cell, QLatin1StringView("State")))
            headers.stateIndex = position;
        else if (Is(cell, QLatin1StringView("Status")))
            headers.statusIndex = position;
        else if (Is(cell, QLatin1StringView("Pages")))
            headers.pagesIndex = position;
        else if (Is(cell, QLatin1StringView("Size")))
            headers.sizeIndex = position;
        else if (Is(cell, QLatin1StringView("From")))
            headers.fromIndex = position;
        else if (Is(cell, QLatin1StringView("FromNumber")))
            headers.fromNumberIndex = position;
    });
    return headers;
}

FXOutgoingFaxHeaders FXQueueListParser::ParseOutgoingHeaders(QStringView line) {
    FXOutgoingFaxHeaders headers;
    ForEachCell(line, [&headers](int position, QStringView cell) {
        if (Is(cell, QLatin1StringView("ID")))
            headers.idIndex = position;
        else if (Is(cell, QLatin1StringView("Date")))
            headers.dateIndex = position;
        else if (Is(cell, QLatin1StringView("From")))
            headers.fromIndex = position;
        else if (Is(cell, QLatin1StringView("To")))
            headers.toIndex = position;
        else if (Is(cell, QLatin1StringView("ToNumber")))
            headers.toNumberIndex = position;
        else if (Is(cell, QLatin1StringView("Subject")))
            headers.subjectIndex = position;
        else if (Is(cell, QLatin1StringView("State")))
            headers.stateIndex = position;
        else if (Is(cell, QLatin1StringView("Status")))
            headers.statusIndex = position;
        else if (Is(cell, QLatin1StringView("Position")))
            headers.positionIndex = position;
        else if (Is(cell, QLatin1StringView("Priority")))
            headers.priorityIndex = position;
        else if (Is(cell, QLatin1StringView("CommType")))
            headers.communicationTypeIndex = position;
    });
    return headers;
}

FXIncomingRow FXQueueListParser::ParseIncomingFax(QStringView line, const FXIncomingFaxHeaders& h) {
    FXQueueCellTexts texts;
    return ParseIncomingFax(line, h, texts);
}

FXIncomingRow FXQueueListParser::ParseIncomingFax(QStringView line, const FXIncomingFaxHeaders& h,
                                                  FXQueueCellTexts& texts) {
    FXIncomingRow row;
    ForEachCell(line, [&row, &h, &texts](int position, QStringView cell) {
        if (position == h.idIndex)
            row.id = ParseNumber(cell);
        else if (position == h.dateIndex)
            row.dateTime = ParseDateTime(cell);
        else if (position == h.toIndex)
            row.to = UnlessUnknown(cell, texts);
        else if (position == h.subjectIndex)
            row.subject = UnlessUnknown(cell, texts);
        else if (position == h.stateIndex)
            row.state = ParseNumber(cell);
        else if (position == h.statusIndex)
            row.status = texts.Text(cell);
        else if (position == h.pagesIndex)
            row.pages = ParseNumber(cell);
        else if (position == h.sizeIndex)
            row.size = ParseNumber(cell);
        else if (position == h.fromIndex)
            row.from = UnlessUnknown(cell, texts);
        else if (position == h.fromNumberIndex)
            row.fromNumber = texts.Text(cell);
    });
    return row;
}

FXOutgoingRow FXQueueListParser::ParseOutgoingFax(QStringView line, const FXOutgoingFaxHeaders& h) {
    FXQueueCellTexts texts;
    return ParseOutgoingFax(line, h, texts);
}

FXOutgoingRow FXQueueListParser::ParseOutgoingFax(QStringView line, const FXOutgoingFaxHeaders& h,
                                                  FXQueueCellTexts& texts) {
    FXOutgoingRow row;
    QStringView commType;
    ForEachCell(line, [&row, &h, &commType, &texts](int position, QStringView cell) {
        if (position == h.idIndex)
            row.id = ParseNumber(cell);
        else if (position == h.dateIndex)
            row.dateTime = ParseDateTime(cell);
        else if (position == h.fromIndex)
            row.from = texts.Text(cell);
        else if (position == h.toIndex)
            row.to = texts.Text(cell);
        else if (position == h.toNumberIndex)
            row.toNumber = texts.Text(cell);
        else if (position == h.subjectIndex)
            row.subject = texts.Text(cell);
        else if (position == h.stateIndex)
            row.state = ParseNumber(cell);
        else if (position == h.statusIndex)
            row.status = texts.Text(cell);
        else if (position == h.positionIndex)
            row.position = ParseNumber(cell);
        else if (position == h.priorityIndex)
            row.priority = ParseNumber(cell);
        else if (position == h.communicationTypeIndex)
            commType = cell;
    });
    row.confidential =
        Is(row.subject, QLatin1StringView("Private")) && Is(row.to, QLatin1StringView("Private"));
    row.communicationType = commType == u"3" ? 3 : commType == u"2" ? 2 : 1;
    return row;
}

std::vector<FXIncomingRow> FXQueueListParser::IncomingRows(const QString& text) {
    const FXIncomingFaxHeaders headers = ParseIncomingHeaders(HeaderOf(text));
    RequireID(headers.idIndex);
    std::vector<FXIncomingRow> rows;
    FXQueueCellTexts texts;
    ForEachRow(text, [&](QStringView line) { rows.push_back(ParseIncomingFax(line, headers, texts)); });
    return rows;
}

std::vector<FXOutgoingRow> FXQueueListParser::OutgoingRows(const QString& text) {
    const FXOutgoingFaxHeaders headers = ParseOutgoingHeaders(HeaderOf(text));
    RequireID(headers.idIndex);
    std::vector<FXOutgoingRow> rows;
    FXQueueCellTexts texts;
    ForEachRow(text, [&](QStringView line) { rows.push_back(ParseOutgoingFax(line, headers, texts)); });
    return rows;
}
