#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads kept for short pieces of pure computation, such as reading ahead in a long
// list, so that handing a piece over costs no thread start. A task touches no model object and
// never takes the run lock, and it never waits for another task, so tasks always finish.
class ComputePool {
public:
    // One thread fewer than the machine has processors: the caller works too.
    static ComputePool& Shared();

    // The niceness of the pool's threads, above the program's other threads.
    static constexpr int BackgroundNiceness = 5;

    explicit ComputePool(int threads);
    ~ComputePool();
    ComputePool(const ComputePool&) = delete;
    ComputePool& operator=(const ComputePool&) = delete;

    int ThreadCount() const { return int(mThreads.size()); }
    // Runs task on a pool thread; the future holds its end, or what it raised.
    std::future<void> Run(std::function<void()> task);
    // Runs job(0) to job(count - 1), on the pool's threads and the caller's, and returns when all
    // have ended, raising what the first to fail raised. The caller takes up every job that no
    // pool thread has started, so it waits only for jobs under way, however busy the pool.
    void RunAll(int count, const std::function<void(int)>& job);

private:
    void Serve();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::packaged_task<void()>> mTasks;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};

} // namespace platform
