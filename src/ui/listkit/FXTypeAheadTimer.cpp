#include "FXTypeAheadTimer.h"

#include <QElapsedTimer>

FXTypeAheadTimer::Clock FXTypeAheadTimer::RealClock() {
    QElapsedTimer started;
    started.start();
    return [started] {
        return started.elapsed();
    };
}

FXTypeAheadTimer::FXTypeAheadTimer(Clock clock, QObject* parent) : QTimer(parent), mClock(std::move(clock)) {
    setSingleShot(true);
    setInterval(500);
}

void FXTypeAheadTimer::AppendKey(const QString& key) {
    const qint64 now = Ticks();
    if (mLastKeyTime && now < *mLastKeyTime + 60)
        mTypeAheadString += key;
    else
        mTypeAheadString = key;
    mLastKeyTime = now;
}
