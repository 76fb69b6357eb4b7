#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

// The memory that the drawing processes of all the documents being rendered share. It is split
// into slots, one for each process that may live at once, each worth the cap that a process
// sets on its address space before it draws: slots times cap stays within the budget however
// many documents render. A process holds its slot from its start until it has ended. Used by
// any thread.
class DrawingBudget {
public:
    // The most one process may take: a drawing that wants more fails rather than starving the
    // desktop. Ten times what a page of text takes, about 100 MB, most of it the libraries.
    static constexpr qint64 MostCap = qint64(1) << 30;
    // A normal A4 page at fine resolution, 1728 x 2292 dots, takes that page of text, or with
    // a photograph across it some 40 MB more for its decoded dots and the page's 32-bit copies
    // (16 MB each). A quarter of the most leaves room for twice that: rather than a smaller
    // cap that would fail such pages, there are fewer slots.
    static constexpr qint64 LeastCap = MostCap / 4;
    static constexpr qint64 LeastBudget = qint64(1) << 30;

    // A budget of bytes for as many processes at once as wanted, fewer when their cap would
    // fall below LeastCap.
    DrawingBudget(qint64 bytes, int wanted);
    DrawingBudget(const DrawingBudget&) = delete;
    DrawingBudget& operator=(const DrawingBudget&) = delete;

    // The share for drawing of the memory the process may use (UsableMemory): a quarter, at
    // least LeastBudget, never more than usable.
    static qint64 ShareOfMemory(qint64 usable);

    int Slots() const { return mSlots; }
    qint64 Cap() const { return mCap; }

    // Takes a free slot; false when there is none.
    bool TryAcquire();
    // Waits for a free slot and takes it; false when stopped() holds first (it is asked a few
    // times a second).
    bool Acquire(const std::function<bool()>& stopped);
    // Gives back the slot of a process that has ended.
    void Release();

private:
    const int mSlots;
    const qint64 mCap;
    std::mutex mLock;
    std::condition_variable mReleased;
    int mFree;
};

} // namespace platform
