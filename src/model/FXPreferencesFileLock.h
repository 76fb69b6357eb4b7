#pragma once

#include <QLockFile>
#include <QString>

// Held around every write of the preferences file that the client and the notifier share, so
// that each re-reads what the other wrote before it writes, and no change is lost.
class FXPreferencesFileLock {
public:
    // Waits a bounded time for the lock; raises IOException when it cannot be had.
    explicit FXPreferencesFileLock(const QString& preferencesFile);

private:
    QLockFile mLock;
};
