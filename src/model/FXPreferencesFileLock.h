#pragma once

#include <QLockFile>
#include <QString>

// Held around every write of the preferences file that the client and the notifier share, so
// that each re-reads what the other wrote before it writes, and no change is lost.
class FXPreferencesFileLock {
public:
    // Waits a bounded time for the lock, taking over one whose holder is gone; raises
    // IOException, naming the system's reason when the lock file cannot be made.
    explicit FXPreferencesFileLock(const QString& preferencesFile);

private:
    // The lock file names no process (a holder killed between making it and writing its name).
    bool NamesNoHolder() const;

    QLockFile mLock;
};
