#pragma once

#include "CancelToken.h"

#include <list>
#include <mutex>

namespace platform {

// Work that must not interleave with other work of its kind: one worker at a time holds the
// turn, the others wait for it with the run lock handed over. A waiter whose cancel token is
// cancelled gives up with CancelledException. Not re-entrant: the holder never asks again.
class WorkerTurn {
public:
    WorkerTurn() = default;
    WorkerTurn(const WorkerTurn&) = delete;
    WorkerTurn& operator=(const WorkerTurn&) = delete;

    // Holds the turn for the scope's length.
    class Scope {
    public:
        explicit Scope(WorkerTurn& turn) : mTurn(turn) { mTurn.Take(); }
        ~Scope() { mTurn.Give(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        WorkerTurn& mTurn;
    };

    void Take();
    void Give();

private:
    bool TryTake();

    std::mutex mMutex;
    bool mTaken = false;
    // The tokens of the waiting workers, woken at each Give to try again.
    std::list<CancelToken> mWaiting;
};

} // namespace platform
