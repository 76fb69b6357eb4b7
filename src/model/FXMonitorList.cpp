#include "FXMonitorList.h"

#include "FXMonitor.h"

void FXMonitorList::Append(FXMonitor* monitor) {
    mEntries.append({monitor, mNextSerial++});
}

void FXMonitorList::Remove(FXMonitor* monitor) {
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].monitor == monitor) {
            mEntries.removeAt(i);
            return;
        }
    }
}

bool FXMonitorList::Notify(FXObject* source, const QString& hint) const {
    // Entries are kept in serial order; each step looks for the first entry after the one
    // asked last, so removals and additions during the walk are seen as they happen.
    quint64 nextSerial = 0;
    for (;;) {
        const Entry* next = nullptr;
        for (const Entry& entry : mEntries) {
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
