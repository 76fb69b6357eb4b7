#pragma once

#include "CancelToken.h"
#include "RunLockReleaser.h"

#include <atomic>
#include <mutex>

namespace platform {

// An answer that a worker waits for while the UI thread asks the user: the UI side gives it
// from any thread, once (later answers are ignored); the worker waits for it with the run lock
// handed over, and gives up once its cancel token is cancelled.
template <class T> class PendingAnswer {
public:
    PendingAnswer(T unanswered, CancelToken token) : mAnswer(unanswered), mToken(std::move(token)) {}

    void Give(T answer) {
        {
            std::lock_guard guard(mMutex);
            if (mGiven)
                return;
            mAnswer = answer;
            mGiven = true;
        }
        mToken.Wake();
    }
    bool Given() const { return mGiven.load(); }

    // The answer given, or the unanswered one when the token was cancelled first.
    T Wait() {
        {
            RunLockReleaser released;
            mToken.Wait([this] { return Given(); });
        }
        std::lock_guard guard(mMutex);
        return mAnswer;
    }

private:
    std::mutex mMutex;
    std::atomic<bool> mGiven = false;
    T mAnswer;
    CancelToken mToken;
};

} // namespace platform
