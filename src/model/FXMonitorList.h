#pragma once

#include <QList>
#include <QString>

#include <memory>

class FXMonitor;
class FXObject;

// The monitors of one record, in the order they were appended (one monitor may stand twice).
// A walk asks them in that order until one answers true; a monitor removed during the walk is
// not asked any more, while one appended during the walk still is.
class FXMonitorList {
public:
    FXMonitorList() = default;
    // A copy holds the same monitors, as a copied record did when the list was a plain member.
    FXMonitorList(const FXMonitorList& other);
    FXMonitorList& operator=(const FXMonitorList& other);
    FXMonitorList(FXMonitorList&&) noexcept = default;
    FXMonitorList& operator=(FXMonitorList&&) noexcept = default;
    ~FXMonitorList();

    void Append(FXMonitor* monitor);
    void Remove(FXMonitor* monitor);
    bool IsEmpty() const { return !mBlock || mBlock->entries.isEmpty(); }

    // True when a monitor handled the notice.
    bool Notify(FXObject* source, const QString& hint) const;

private:
    struct Entry {
        FXMonitor* monitor;
        quint64 serial;
    };
    struct Block {
        QList<Entry> entries;
        quint64 nextSerial = 0;
    };
    // Made on the first append: most records (a long queue's items) are never monitored, and
    // one pointer keeps each of them small.
    std::unique_ptr<Block> mBlock;
};
