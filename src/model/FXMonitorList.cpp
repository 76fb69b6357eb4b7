#include "FXMonitorList.h"

#include "FXMonitor.h"

FXMonitorList::FXMonitorList(const FXMonitorList& other)
    : mBlock(other.mBlock ? std::make_unique<Block>(*other.mBlock) : nullptr) {}

FXMonitorList& FXMonitorList::operator=(const FXMonitorList& other) {
    if (this != &other)
        mBlock = other.mBlock ? std::make_unique<Block>(*other.mBlock) : nullptr;
    return *this;
}

FXMonitorList::~FXMonitorList() = default;

void FXMonitorList::Append(FXMonitor* monitor) {
    if (!mBlock)
        mBlock = std::make_unique<Block>();
    mBlock->entries.append({monitor, mBlock->nextSerial++});
}

void FXMonitorList::Remove(FXMonitor* monitor) {
    if (!mBlock)
        return;
    QList<Entry>& entries = mBlock->entries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].monitor == monitor) {
            entries.removeAt(i);
            return;
        }
    }
}

bool FXMonitorList::Notify(FXObject* source, const QString& hint) const {
    // Entries are kept in serial order; each step looks for the first entry after the one
    // asked last, so removals and additions during the walk are seen as they happen.
    if (!mBlock)
        return false;
    quint64 nextSerial = 0;
    for (;;) {
        const Entry* next = nullptr;
        for (const Entry& entry : mBlock->entries) {
            if (entry.serial >= nextSerial) {
                next = &entry;
                break;
            }
        }
        if (!next)
            return false;
        FXMonitor* monitor = next->monitor;
        nextSerial = next->serial + 1;
        if (monitor->ModelChanged(source, hint))
            return true;
    }
}
