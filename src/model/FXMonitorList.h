#pragma once

#include <QList>
#include <QString>

class FXMonitor;
class FXObject;

// The monitors of one record, in the order they were appended (one monitor may stand twice).
// A walk asks them in that order until one answers true; a monitor removed during the walk is
// not asked any more, while one appended during the walk still is.
class FXMonitorList {
public:
    void Append(FXMonitor* monitor);
    void Remove(FXMonitor* monitor);
    bool IsEmpty() const { return mEntries.isEmpty(); }

    // True when a monitor handled the notice.
    bool Notify(FXObject* source, const QString& hint) const;

private:
    struct Entry {
        FXMonitor* monitor;
        quint64 serial;
    };
    QList<Entry> mEntries;
    quint64 mNextSerial = 0;
};
