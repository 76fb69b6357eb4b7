#include "FXTypeAheadTimer.h"

FXTypeAheadTimer::FXTypeAheadTimer(QObject* parent) : QTimer(parent) {
    setSingleShot(true);
    setInterval(500);
    mClock.start();
}

void FXTypeAheadTimer::AppendKey(const QString& key) {
    const qint64 now = Ticks();
    if (now < mLastKeyTime + 60)
        mTypeAheadString += key;
    else
        mTypeAheadString = key;
    mLastKeyTime = now;
}
