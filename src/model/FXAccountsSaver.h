#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <deque>
#include <memory>

class FXAccount;
class FXAccountsFile;
class FXWorker;

// Saves the accounts file on a worker: a save waits for the keyring, which may take as long as
// the desktop needs. Saves run one after the other in the order asked, so that an earlier save
// never overwrites a later one. Each copies the accounts on the UI thread as it starts and
// works on its copy, since the UI thread goes on changing them while the keyring answers; what
// the keyring changed comes back to them in the save's completion.
class FXAccountsSaver {
public:
    explicit FXAccountsSaver(FXAccountsFile& file);
    // Waits for the saves asked for.
    ~FXAccountsSaver();
    FXAccountsSaver(const FXAccountsSaver&) = delete;
    FXAccountsSaver& operator=(const FXAccountsSaver&) = delete;

    // Asks for a save of the list, its accounts as they stand when the save starts; returns at
    // once. A failed save goes to the program's error handler. On the UI thread.
    void Save(const QList<std::shared_ptr<FXAccount>>& accounts);
    // Waits, at most until the time has passed, for every save asked for to end; on the UI
    // thread the saves' calls to it are served meanwhile. False when one still runs.
    bool WaitForSaves(std::chrono::milliseconds limit);

private:
    void StartNext();

    FXAccountsFile& mFile;
    // The lists of the saves asked for and not started yet.
    std::deque<QList<std::shared_ptr<FXAccount>>> mPending;
    // The owner of the workers, one a save.
    QObject mWorkers;
    // The save under way, until its completion ran.
    QPointer<FXWorker> mWorker;
};
