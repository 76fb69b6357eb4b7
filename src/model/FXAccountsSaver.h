#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

class FXAccount;
class FXAccountsFile;
class FXWorker;

// Saves the accounts file on a worker: a save waits for the keyring, which may take as long as
// the desktop needs. Saves run one after the other in the order asked, so that an earlier save
// never overwrites a later one.
class FXAccountsSaver {
public:
    explicit FXAccountsSaver(FXAccountsFile& file);
    // Waits for the saves asked for.
    ~FXAccountsSaver();
    FXAccountsSaver(const FXAccountsSaver&) = delete;
    FXAccountsSaver& operator=(const FXAccountsSaver&) = delete;

    // Asks for a save of the list, its accounts as they stand when the save runs; returns at
    // once. A failed save goes to the program's error handler. On the UI thread.
    void Save(const QList<std::shared_ptr<FXAccount>>& accounts);
    // Waits, at most until the time has passed, for every save asked for to end; on the UI
    // thread the saves' calls to it are served meanwhile. False when one still runs.
    bool WaitForSaves(std::chrono::milliseconds limit);

private:
    void RunSaves();

    FXAccountsFile& mFile;
    std::mutex mMutex;
    std::deque<QList<std::shared_ptr<FXAccount>>> mPending;
    // Whether the worker still takes saves from mPending; once it found none it ends.
    bool mTaking = false;
    // The owner of the workers, each of which takes saves until none is left.
    QObject mWorkers;
    QPointer<FXWorker> mWorker;
};
