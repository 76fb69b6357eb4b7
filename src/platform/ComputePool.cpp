#include "ComputePool.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

ComputePool& ComputePool::Shared() {
    static ComputePool pool(int(std::max(2u, std::thread::hardware_concurrency())) - 1);
    return pool;
}

ComputePool::ComputePool(int threads) {
    mThreads.reserve(size_t(std::max(1, threads)));
    for (int i = 0; i < std::max(1, threads); ++i)
        mThreads.emplace_back([this] {
            // The pool's work is background work that can take every processor (a long document's
            // pages): the UI thread, which shares them, comes first.
            setpriority(PRIO_PROCESS, gettid(), BackgroundNiceness);
            Serve();
        });
}

ComputePool::~ComputePool() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    for (std::thread& thread : mThreads)
        thread.join();
}

std::future<void> ComputePool::Run(std::function<void()> task) {
    std::packaged_task<void()> packaged(std::move(task));
    std::future<void> end = packaged.get_future();
    {
        std::lock_guard lock(mMutex);
        mTasks.push_back(std::move(packaged));
    }
    mWake.notify_one();
    return end;
}

void ComputePool::RunAll(int count, const std::function<void(int)>& job) {
    if (count <= 0)
        return;
    // Shared with the pool's tasks, which may come to it after the last job has been taken and
    // this call has returned: they find no job left and touch nothing else.
    struct Jobs {
        Jobs(const std::function<void(int)>* job, int count) : job(job), count(count) {}

        const std::function<void(int)>* job;
        int count;
        std::atomic<int> next = 0;
        std::atomic<int> ended = 0;
        std::mutex mutex;
        std::exception_ptr failure;
    };
    const auto jobs = std::make_shared<Jobs>(&job, count);
    const auto work = [](Jobs& all) {
        for (int i; (i = all.next++) < all.count;) {
            try {
                (*all.job)(i);
            } catch (...) {
                std::lock_guard lock(all.mutex);
                if (!all.failure)
                    all.failure = std::current_exception();
            }
            if (++all.ended == all.count)
                all.ended.notify_all();
        }
    };
    for (int k = std::min(count - 1, ThreadCount()); k > 0; --k)
        Run([jobs, work] { work(*jobs); });
    work(*jobs);
    for (int ended; (ended = jobs->ended) < count;)
        jobs->ended.wait(ended);
    if (jobs->failure)
        std::rethrow_exception(jobs->failure);
}

// Tasks queued before the pool stops still run, so no future is left without its end.
void ComputePool::Serve() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mTasks.empty(); });
            if (mTasks.empty())
                return;
            task = std::move(mTasks.front());
            mTasks.pop_front();
        }
        task();
    }
}

} // namespace platform
