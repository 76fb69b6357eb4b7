#pragma once

#include <QThread>

#include <exception>

namespace platform {

// Base of the worker threads: the work runs holding the run lock, so it may touch the model
// like the UI thread does; it gives the lock up only around its blocking waits.
class WorkerThread : public QThread {
    Q_OBJECT

public:
    using QThread::QThread;
    ~WorkerThread() override;

    // Waits for the work to end with the run lock released, so the worker can take it meanwhile.
    void WaitForEnd();

    // The exception that ended the work, if any.
    std::exception_ptr Failure() const { return mFailure; }

protected:
    virtual void Work() = 0;

private:
    void run() final;

    std::exception_ptr mFailure;
};

} // namespace platform
