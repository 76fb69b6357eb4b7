#pragma once

#include "CancelToken.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

// Runs one piece of work on a thread of its own. The work holds the run lock, so it may touch
// the model like the UI thread does, and gives the lock up only around its blocking waits; its
// transfers and pauses answer the worker's cancel token. The worker owns its work, so the work
// can never outlive the object that runs it: destroying a running worker cancels it and waits.
class WorkerThread {
public:
    explicit WorkerThread(std::function<void()> work);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // ended runs on the worker's thread once the work is over and the run lock is given up,
    // failed or not; it must not block (it posts to the UI thread). Set it before Start.
    void SetEndHandler(std::function<void()> ended) { mEnded = std::move(ended); }

    void Start();
    bool Started() const { return mThread.joinable(); }
    bool IsFinished() const { return mFinished.load(); }
    // Running: started and not finished.
    bool IsRunning() const { return Started() && !IsFinished(); }

    const CancelToken& Token() const { return mToken; }
    // Cancels the work's token; calls it waits for on the UI thread are withdrawn.
    void Cancel();
    // Cancels every worker of the program that has not ended (at quit).
    static void CancelAll();
    // On the UI thread, at the program's end: cancels every worker and waits, at most until
    // the time has passed, for all of them to end, end handlers included, so that none
    // outlives the services it uses. False when some still run.
    static bool EndAll(std::chrono::milliseconds limit);
    // The workers started whose thread has not been joined yet, running or not: none may be
    // left when their owners are gone (tests check it after each case).
    static int Unjoined();
    // Lets work that overstayed its owner's bounded wait run on alone: its end handler is
    // dropped, its thread detached, and the object deletes itself once the work has ended.
    // Until then it counts among the running workers (the end-of-program wait) and the
    // unjoined ones, and in Detached. Work that has ended meanwhile is joined at once.
    static void Detach(std::unique_ptr<WorkerThread> worker);
    // The detached workers whose work has not ended.
    static int Detached();

    // Waits for the work to end with the run lock handed over. On the UI thread the wait runs
    // the worker's calls to the UI thread meanwhile, so a worker that asks the UI never
    // deadlocks its joiner. The bounded form answers whether the work ended in time.
    void WaitForEnd();
    bool WaitForEnd(std::chrono::milliseconds limit);

    // The exception that ended the work, if any; read after the work ended.
    std::exception_ptr Failure() const { return mFailure; }

private:
    void Run(bool served);
    bool Join(std::chrono::steady_clock::time_point deadline);

    std::function<void()> mWork;
    std::function<void()> mEnded;
    CancelToken mToken;
    std::thread mThread;
    std::atomic<bool> mFinished = false;
    bool mDetached = false;
    std::mutex mEndMutex;
    std::condition_variable mEnd;
    std::exception_ptr mFailure;
};

} // namespace platform
