#pragma once

#include <atomic>
#include <exception>
#include <thread>

namespace platform {

// Base of the worker threads: the work runs holding the run lock, so it may touch the model
// like the UI thread does; it gives the lock up only around its blocking waits. A subclass
// calls WaitForEnd in its own destructor, before its members go.
class WorkerThread {
public:
    WorkerThread() = default;
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Start();
    bool IsFinished() const { return mFinished.load(); }
    // Waits for the work to end with the run lock released, so the worker can take it meanwhile.
    void WaitForEnd();

    // The exception that ended the work, if any; read after WaitForEnd.
    std::exception_ptr Failure() const { return mFailure; }

protected:
    virtual void Work() = 0;

private:
    void Run();

    std::thread mThread;
    std::atomic<bool> mFinished = false;
    std::exception_ptr mFailure;
};

} // namespace platform
