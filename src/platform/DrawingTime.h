#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace platform {

// The time that a drawing process takes for a page, as its budget counts it: the processor time
// it spends from the start on (from its adoption, for a forked process), which neither a reader
// held up (stopped, say) nor a busy machine, where drawing runs at a low priority, stretches. The
// last resort for a process that neither draws nor answers (one stopped itself, say) is
// wall-clock time many budgets long in which it does neither, counted only while the reader
// looks, so that the reader's own stops count for nothing there either. Where the process's time
// cannot be read (a forked process not yet adopted), the last resort is all there is.
class DrawingTime {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The process's processor time so far; none when it cannot be read.
    using ProcessorTime = std::function<std::optional<std::chrono::nanoseconds>()>;
    enum class Spent { No, Drawing, Silence };
    // How many budgets long the silence of a process that neither draws nor answers may be.
    static constexpr int SilenceBudgets = 10;

    DrawingTime(ProcessorTime processorTime, std::chrono::milliseconds budget,
                Clock clock = std::chrono::steady_clock::now);

    // After a look at the process's output, told whether it found any: whether the page's time
    // is spent, and how.
    Spent Judge(bool heard);
    // What the last judgement found.
    Spent Verdict() const { return mVerdict; }
    // The last resort's length.
    std::chrono::milliseconds Silence() const { return SilenceBudgets * mBudget; }

private:
    ProcessorTime mProcessorTime;
    std::chrono::milliseconds mBudget;
    Clock mClock;
    std::chrono::steady_clock::time_point mLastLook;
    std::optional<std::chrono::nanoseconds> mFirstSpent;
    std::chrono::nanoseconds mLastSpent{0};
    std::chrono::steady_clock::duration mSilent{0};
    Spent mVerdict = Spent::No;
};

} // namespace platform
