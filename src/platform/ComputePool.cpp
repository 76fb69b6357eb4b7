#include "ComputePool.h"

#include <algorithm>

namespace platform {

ComputePool& ComputePool::Shared() {
    static ComputePool pool(int(std::max(2u, std::thread::hardware_concurrency())) - 1);
    return pool;
}

ComputePool::ComputePool(int threads) {
    mThreads.reserve(size_t(std::max(1, threads)));
    for (int i = 0; i < std::max(1, threads); ++i)
        mThreads.emplace_back([this] { Serve(); });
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
