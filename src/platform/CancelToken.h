#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

// Tells work to stop: a window or action keeps one for the work it starts, the work's
// transfers and pauses check it. Copies share one flag; cancelling is for good.
class CancelToken {
public:
    CancelToken();

    // Callable from any thread; wakes every Sleep on the token.
    void Cancel() const;
    bool Cancelled() const;
    // Raises CancelledException once the token is cancelled.
    void ThrowIfCancelled() const;
    // Waits for the time, or less when the token is cancelled meanwhile; true when it was.
    // The caller hands the run lock over first if it holds it.
    bool Sleep(std::chrono::milliseconds duration) const;
    // Waits until ready() holds or the token is cancelled; true when ready() held. ready is
    // tested under the token's lock, so a thread that makes it hold calls Wake afterwards. The
    // caller hands the run lock over first if it holds it.
    bool Wait(const std::function<bool()>& ready) const;
    // Wakes every Wait on the token so that it tests its condition again; any thread may call it.
    void Wake() const;

    // The token of the work on the calling thread: the one a Scope put in place, else one
    // that is never cancelled.
    static CancelToken Current();

    // Makes a token the calling thread's own for the scope's length.
    class Scope {
    public:
        explicit Scope(const CancelToken& token);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<struct CancelState> mPrevious;
    };

private:
    explicit CancelToken(std::shared_ptr<struct CancelState> state) : mState(std::move(state)) {}

    std::shared_ptr<struct CancelState> mState;
};

} // namespace platform
