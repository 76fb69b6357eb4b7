#pragma once

#include "platform/WorkerThread.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Work that the client starts on a request and that nobody waits for: each runs on a worker of
// its own and is let go once it has ended; a failure goes to the application's handling of
// unhandled errors. Destroying the set cancels what still runs and waits for it.
class FXDetachedWorkers : public QObject {
    Q_OBJECT

public:
    explicit FXDetachedWorkers(QObject* parent = nullptr) : QObject(parent) {}
    ~FXDetachedWorkers() override;

    // Returns at once; call it on the UI thread.
    void Start(std::function<void()> work);
    bool Running() const { return !mWorkers.empty(); }

private:
    void Reap(platform::WorkerThread* worker);

    std::vector<std::unique_ptr<platform::WorkerThread>> mWorkers;
};
