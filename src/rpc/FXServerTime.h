#pragma once

#include <QByteArray>
#include <QDateTime>

#include <vector>

// The server's dates are Greenwich time, the client's are local: each converts at the offset
// in force at that date, as Qt's local time (and with it the local store) reckons it from the
// system zone's rules, daylight-saving time included.
//
// Finding an offset costs a zone lookup, too much for every row of a long list; an instance
// keeps the offsets per span between two of the zone's transitions instead. The spans are
// shared by the whole program, and a change of the system's zone starts them afresh. One
// instance serves one thread: it starts with the spans known then and adds those it learns.
class FXServerTime {
public:
    FXServerTime();

    // A moment, in seconds since 1970 GMT, as local date and time.
    QDateTime Local(qint64 seconds);
    // Local date and time fields as the moment they name, as QDateTime(date, time) reads them.
    // Fields within two days of a change of offset, which may name no moment or two, are left
    // to Qt's local time.
    QDateTime FromLocalFields(const QDate& date, const QTime& time);

    // A date whose fields are Greenwich time (a reply's date) as local date and time.
    static QDateTime FromGMT(const QDateTime& fields);
    // A local date in Greenwich time, whose fields a request carries.
    static QDateTime ToGMT(const QDateTime& local);

private:
    // The seconds from..until-1 share one offset.
    struct Span {
        qint64 from = 0;
        qint64 until = 0;
        int offset = 0;
        bool Holds(qint64 seconds) const { return seconds >= from && seconds < until; }
    };
    struct Shared;

    int OffsetAt(qint64 seconds);
    // The known or newly measured span that holds the moment; none when this instance measures
    // no more spans.
    const Span* SpanAt(qint64 seconds);
    static Span Measure(qint64 seconds);
    static Shared& Known();

    QByteArray mZone;
    std::vector<Span> mSpans;
    size_t mLast = 0;
};
