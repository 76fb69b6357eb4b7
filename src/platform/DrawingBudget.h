#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// The memory that the drawing processes of all the documents being rendered share. It is split
// into slots, one for each drawing process that may live at once, each worth the cap that a
// process sets on its address space before it draws, and room for the process that forks for a
// document's program (see PdfPageDrawing), which draws nothing and is capped at ForkServerCap:
// slots times cap, and the fork servers' caps, stay within the budget however many documents
// render. A process holds its slot from its start until it has ended. The slots are shared out
// among the documents that want them (see Share). Used by any thread.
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
    // A fork server holds the libraries and the open document of its program, some 80 MB of
    // address space, and takes nothing more: a server that would need more forks nothing.
    static constexpr qint64 ForkServerCap = qint64(128) << 20;
    static constexpr qint64 LeastBudget = qint64(1) << 30;

    // A budget of bytes, out of memory (what the process may use, which a document's failure
    // names), for as many processes at once as wanted, fewer when their cap would fall below
    // LeastCap; none at all when bytes are less than one LeastCap. With a single slot a program
    // has nothing to fork for, and so no fork server.
    DrawingBudget(qint64 bytes, int wanted, qint64 memory);
    DrawingBudget(qint64 bytes, int wanted) : DrawingBudget(bytes, wanted, bytes) {}
    DrawingBudget(const DrawingBudget&) = delete;
    DrawingBudget& operator=(const DrawingBudget&) = delete;

    // The share for drawing of the memory the process may use (UsableMemory): a quarter, at
    // least LeastBudget, never more than half.
    static qint64 ShareOfMemory(qint64 usable);

    int Slots() const { return mSlots; }
    qint64 Cap() const { return mCap; }
    // Whether a document's program forks processes for its pages.
    bool Forks() const { return mSlots > 1; }
    qint64 Bytes() const { return mBytes; }
    qint64 Memory() const { return mMemory; }

    // The slots of one document's processes. A free slot goes to the document that waits for one
    // and holds the fewest, of those the one that has waited longest (since it last took one). A
    // document holding two more than one that waits, or holding any while one that waits holds
    // none, owes it a slot, which it gives back as soon as a process of its own is idle, its
    // program too when that is its last one: however many documents render, one that starts
    // beside them gets a process within about a page's time, and the documents end up holding
    // even shares, taking turns when they are more than the slots. Used by any thread.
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
        // Whether a slot of this document is owed to another that waits. When it is, the slot
        // counts as on its way back from then on, so that no other document gives one for the
        // same wait: the caller ends one of its processes and releases its slot.
        bool Owe();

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

        // The slots it holds and does not owe.
        int Kept() const { return mHeld - mOwed; }

        DrawingBudget& mBudget;
        int mHeld = 0;
        int mOwed = 0;
        int mWaiting = 0;
        // When it came to wait, in the budget's count of waits: the lower, the longer.
        std::uint64_t mSince = 0;
    };

private:
    // Whether a comes before b to a free slot; under mLock.
    static bool Before(const Share& a, const Share& b);
    // Whether share may take a free slot now; under mLock.
    bool MayTake(const Share& share) const;
    // share took a slot; under mLock.
    void Took(Share& share);

    const int mSlots;
    const qint64 mCap;
    const qint64 mBytes;
    const qint64 mMemory;
    mutable std::mutex mLock;
    std::condition_variable mChanged;
    int mFree;
    // Slots owed and not yet given back.
    int mOwed = 0;
    std::uint64_t mWaits = 0;
    std::vector<Share*> mShares;
};

} // namespace platform
