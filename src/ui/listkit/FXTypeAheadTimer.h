#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

// Collects the keys typed into a list box: a key within one second of the one before extends
// the prefix, a later one starts it anew. The timer itself never runs; elapsed time decides.
class FXTypeAheadTimer : public QTimer {
    Q_OBJECT

public:
    explicit FXTypeAheadTimer(QObject* parent = nullptr);

    void AppendKey(const QString& key);
    QString GetTypeAheadString() const { return mTypeAheadString; }

protected:
    // Ticks of 1/60 s since the timer was made.
    qint64 Ticks() const { return mClock.elapsed() * 60 / 1000; }

    qint64 mLastKeyTime = 0;

private:
    QElapsedTimer mClock;
    QString mTypeAheadString;
};
