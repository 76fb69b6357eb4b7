#include "platform/DrawingBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

namespace {

using platform::DrawingBudget;

constexpr qint64 kMB = qint64(1) << 20;
constexpr qint64 kGB = qint64(1) << 30;

} // namespace

// As many processes at once as wanted, while each keeps what a page needs; the cap is the
// budget's share of each, never beyond the most one may take, and never more than the budget.
TEST(DrawingBudget, ItsSlotsTimesTheirCapStayWithinTheBudget) {
    const struct {
        qint64 bytes;
        int wanted;
        int slotCount;
        qint64 cap;
    } cases[] = {
        // A quarter of 23 GB for a document's 14 pages at once.
        {23 * kGB / 4, 14, 14, 23 * kGB / 4 / 14},
        {kGB, 14, 4, 256 * kMB},
        {kGB, 2, 2, 512 * kMB},
        {kGB, 1, 1, kGB},
        {16 * kGB, 16, 16, kGB},
        {64 * kGB, 16, 16, kGB},
        {100 * kMB, 4, 1, 100 * kMB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes for " << c.wanted);
        const DrawingBudget budget(c.bytes, c.wanted);
        EXPECT_EQ(budget.Slots(), c.slotCount);
        EXPECT_EQ(budget.Cap(), c.cap);
        EXPECT_LE(budget.Slots() * budget.Cap(), c.bytes);
    }
}

// A quarter of the memory the process may use, at least LeastBudget, and never more than it
// may use: the floor lifts no budget above a control group's limit.
TEST(DrawingBudget, TheShareIsAQuarterOfTheUsableMemoryAtLeastAGigabyteAndNeverMore) {
    const struct {
        qint64 usable;
        qint64 share;
    } cases[] = {
        {23 * kGB, 23 * kGB / 4}, {8 * kGB, 2 * kGB}, {2 * kGB, kGB}, {kGB, kGB}, {768 * kMB, 768 * kMB},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawingBudget::ShareOfMemory(c.usable), c.share) << c.usable;
}

// A slot taken is free again only once given back; a wait for one ends when it is, or when the
// waiter stops.
TEST(DrawingBudget, ASlotIsFreeOnlyOnceGivenBack) {
    DrawingBudget budget(kGB, 2);
    DrawingBudget::Share document(budget);
    ASSERT_TRUE(document.TryAcquire());
    ASSERT_TRUE(document.Acquire([] { return false; }));
    EXPECT_FALSE(document.TryAcquire());
    EXPECT_FALSE(document.Acquire([] { return true; }));
    std::future<bool> waiting =
        std::async(std::launch::async, [&] { return document.Acquire([] { return false; }); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    document.Release();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(waiting.get());
    EXPECT_FALSE(document.TryAcquire());
    document.Release();
    document.Release();
}

// However many slots a document took while alone, one that comes to wait beside it gets the
// next slot free, and is owed slots until the two hold as many, give or take one.
TEST(DrawingBudget, TheDocumentsThatWaitShareTheSlotsEvenly) {
    DrawingBudget budget(kGB, 4);
    ASSERT_EQ(budget.Slots(), 4);
    DrawingBudget::Share first(budget);
    for (int slot = 0; slot < 4; ++slot)
        ASSERT_TRUE(first.TryAcquire());
    EXPECT_FALSE(first.Owes());
    DrawingBudget::Share second(budget);
    {
        const DrawingBudget::Share::Waiting waiting(second);
        EXPECT_TRUE(first.Owes());
        first.Release();
        // The slot given back is the waiting document's, not the one's that gave it.
        EXPECT_FALSE(first.TryAcquire());
        ASSERT_TRUE(second.TryAcquire());
        EXPECT_TRUE(first.Owes());
        first.Release();
        ASSERT_TRUE(second.TryAcquire());
        // Two each: nothing is owed, and either may take a slot given back.
        EXPECT_FALSE(first.Owes());
        EXPECT_FALSE(second.Owes());
        first.Release();
        EXPECT_TRUE(first.TryAcquire());
    }
    // A document that no longer waits is owed nothing, and comes first no more.
    second.Release();
    EXPECT_FALSE(first.Owes());
    EXPECT_TRUE(first.TryAcquire());
    for (DrawingBudget::Share* share : {&first, &first, &first, &second})
        share->Release();
}
