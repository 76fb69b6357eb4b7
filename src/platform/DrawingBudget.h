#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// The memory that the drawing processes of all the documents being rendered share. It is split
// into slots, one for each process that may live at once, each worth the cap that a process
// sets on its address space before it draws: slots times cap stays within the budget however
// many documents render. A process holds its slot from its start until it has ended. The slots
// are shared out among the documents that want them (see Share). Used by any thread.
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

    // The slots of one document's processes. A free slot goes to a document that waits for one
    // only when no other that waits holds fewer, and a document that holds two more than one
    // that waits owes it a slot, which it gives back as soon as a process of its own is idle:
    // however long a document, one that starts beside it gets a process within about a page's
    // time, and the documents end up holding even shares. Used by any thread.
    class Share {
    public:
        explicit Share(DrawingBudget& budget);
        // Only once every slot it took has been given back.
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

        // Takes a free slot that no waiting document is to have first; false when there is none.
        bool TryAcquire();
        // Waits for a slot that TryAcquire would take and takes it; false when stopped() holds
        // first (it is asked a few times a second).
        bool Acquire(const std::function<bool()>& stopped);
        // Gives back the slot of a process that has ended.
        void Release();
        // Whether a slot of this document is owed to another that waits.
        bool Owes() const;

        // While one lives, its document waits for a slot, which it takes by TryAcquire.
        class Waiting {
        public:
            explicit Waiting(Share& share);
            ~Waiting();
            Waiting(const Waiting&) = delete;
            Waiting& operator=(const Waiting&) = delete;

        private:
            Share& mShare;
        };

    private:
        friend class DrawingBudget;

        DrawingBudget& mBudget;
        int mHeld = 0;
        int mWaiting = 0;
    };

private:
    // Whether share may take a free slot now; under mLock.
    bool MayTake(const Share& share) const;

    const int mSlots;
    const qint64 mCap;
    mutable std::mutex mLock;
    std::condition_variable mChanged;
    int mFree;
    std::vector<const Share*> mShares;
};

} // namespace platform
