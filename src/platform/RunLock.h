#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// The one process-wide recursive lock that keeps the cooperative threading contract on real
// threads: whoever holds it may touch model objects; a thread gives it up only where it waits.
class RunLock {
public:
    static RunLock& Instance();

    void Acquire();
    void Release();
    bool HeldByCurrentThread() const;
    // Some thread waits for its turn.
    bool Awaited() const;
    // Offers the threads that wait for the lock a turn, handing every level the calling thread
    // holds over and taking them back; nothing happens when none waits, or within YieldsHeld.
    void Yield();

    // Gives up every level the calling thread holds and answers how many there were, so that a
    // blocking wait can hand the lock over whole and take back the same depth afterwards.
    int ReleaseAll();
    void Restore(int depth);

private:
    RunLock() = default;
    // Waits for this thread's turn: threads get the lock in the order they asked for it, so a
    // thread that yields really lets the waiting ones run first.
    void TakeTurn(std::unique_lock<std::mutex>& guard, int depth);
    void Free();

    mutable std::mutex mMutex;
    std::condition_variable mFree;
    std::thread::id mOwner;
    int mDepth = 0;
    unsigned long long mNextTicket = 0;
    unsigned long long mServing = 0;
};

// Offers the other threads a turn: the run lock is handed over whole and taken back.
void Yield();

} // namespace platform
