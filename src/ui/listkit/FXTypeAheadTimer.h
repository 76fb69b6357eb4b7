#pragma once

#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// Collects the keys typed into a list box: a key within one second of the one before extends
// the prefix, a later one starts it anew. The timer itself never runs; the clock decides.
class FXTypeAheadTimer : public QTimer {
    Q_OBJECT

public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;
    // The steady clock of the system.
    static Clock RealClock();

    explicit FXTypeAheadTimer(Clock clock, QObject* parent = nullptr);

    void SetClock(Clock clock) { mClock = std::move(clock); }
    void AppendKey(const QString& key);
    QString GetTypeAheadString() const { return mTypeAheadString; }

private:
    // Ticks of 1/60 s.
    qint64 Ticks() const { return mClock() * 60 / 1000; }

    Clock mClock;
    // None yet: the first key starts the prefix.
    std::optional<qint64> mLastKeyTime;
    QString mTypeAheadString;
};
