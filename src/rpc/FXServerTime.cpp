#include "FXServerTime.h"

#include <QTimeZone>

#include <algorithm>
#include <mutex>

namespace {
// Probes of a zone lie a day apart: no zone keeps an offset for less than a day, so no span
// hides between two probes.
constexpr qint64 kProbe = 86400;
// How far a span reaches at most on either side of the moment it was measured for; a zone
// without transitions has spans of this length.
constexpr qint64 kReach = 400 * kProbe;
// Spans one instance measures at most; later moments outside them ask the zone each, so that
// a list of widely scattered dates costs no more than a lookup per row.
constexpr size_t kMostSpans = 64;

// The offset of Qt's local time at that moment, in seconds east of Greenwich.
int OffsetOf(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).offsetFromUtc();
}

// The farthest second from start towards direction (+1 or -1), within kReach, up to which
// the offset stays.
qint64 Edge(qint64 start, int offset, qint64 direction) {
    qint64 same = start;
    while ((same - start) * direction < kReach) {
        const qint64 probe = same + direction * kProbe;
        if (OffsetOf(probe) != offset) {
            // The change lies between the last probe with the offset and this one.
            qint64 changed = probe;
            while ((changed - same) * direction > 1) {
                const qint64 middle = same + (changed - same) / 2;
                (OffsetOf(middle) == offset ? same : changed) = middle;
            }
            return same;
        }
        same = probe;
    }
    return same;
}
} // namespace

struct FXServerTime::Shared {
    std::mutex mutex;
    QByteArray zone;
    std::vector<Span> spans;
};

FXServerTime::Shared& FXServerTime::Known() {
    static Shared known;
    return known;
}

FXServerTime::FXServerTime() : mZone(QTimeZone::systemTimeZoneId()) {
    Shared& known = Known();
    std::lock_guard lock(known.mutex);
    if (known.zone != mZone) {
        known.zone = mZone;
        known.spans.clear();
    }
    mSpans = known.spans;
}

QDateTime FXServerTime::Local(qint64 seconds) {
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::OffsetFromUTC, OffsetAt(seconds));
}

QDateTime FXServerTime::FromGMT(const QDateTime& fields) {
    // A reply's fields are read as local time; in the hour that the spring change skips such a
    // date is no moment, but it keeps its fields.
    const QDateTime gmt(fields.date(), fields.time(), Qt::UTC);
    return gmt.isValid() ? FXServerTime().Local(gmt.toSecsSinceEpoch()) : gmt;
}

QDateTime FXServerTime::ToGMT(const QDateTime& local) {
    return local.toUTC();
}

QDateTime FXServerTime::FromLocalFields(const QDate& date, const QTime& time) {
    // Read as Greenwich time, fields lie less than a day from the moment they name, since no
    // offset reaches a day. A reading at a span's offset that lies two days inside the span is
    // then the only one: any other offset would put the moment inside that same span too.
    constexpr qint64 kMargin = 2 * kProbe;
    constexpr qint64 kUnixEpochDay = 2440588;
    if (date.isValid() && time.isValid() && time.msec() == 0) {
        const qint64 fields =
            (date.toJulianDay() - kUnixEpochDay) * kProbe + time.msecsSinceStartOfDay() / 1000;
        const Span* near = SpanAt(fields);
        const Span* span = near ? SpanAt(fields - near->offset) : nullptr;
        const qint64 moment = fields - (span ? span->offset : 0);
        if (span && moment - span->from >= kMargin && span->until - moment > kMargin)
            return QDateTime::fromSecsSinceEpoch(moment, Qt::OffsetFromUTC, span->offset);
    }
    return QDateTime(date, time);
}

int FXServerTime::OffsetAt(qint64 seconds) {
    const Span* span = SpanAt(seconds);
    return span ? span->offset : OffsetOf(seconds);
}

const FXServerTime::Span* FXServerTime::SpanAt(qint64 seconds) {
    if (mLast < mSpans.size() && mSpans[mLast].Holds(seconds))
        return &mSpans[mLast];
    for (size_t i = 0; i < mSpans.size(); ++i) {
        if (mSpans[i].Holds(seconds)) {
            mLast = i;
            return &mSpans[i];
        }
    }
    if (mSpans.size() >= kMostSpans)
        return nullptr;
    const Span span = Measure(seconds);
    mSpans.push_back(span);
    mLast = mSpans.size() - 1;
    Shared& known = Known();
    std::lock_guard lock(known.mutex);
    // Threads reading one list learn the same spans at once.
    const bool listed = std::any_of(known.spans.begin(), known.spans.end(),
                                    [&span](const Span& other) { return other.Holds(span.from); });
    if (known.zone == mZone && !listed && known.spans.size() < kMostSpans)
        known.spans.push_back(span);
    return &mSpans.back();
}

FXServerTime::Span FXServerTime::Measure(qint64 seconds) {
    const int offset = OffsetOf(seconds);
    return Span{Edge(seconds, offset, -1), Edge(seconds, offset, 1) + 1, offset};
}
