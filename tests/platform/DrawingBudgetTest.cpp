#include "platform/DrawingBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <optional>

namespace {

using platform::DrawingBudget;

constexpr qint64 kMB = qint64(1) << 20;
constexpr qint64 kGB = qint64(1) << 30;

} // namespace

// The memory of n slots, each with room for its fork server.
constexpr qint64 ForkingSlots(int n) {
    return n * (DrawingBudget::LeastCap + DrawingBudget::ForkServerCap);
}

// As many processes at once as wanted, while each keeps what a page needs; the cap is the
// budget's share of each, never beyond the most one may take, and the caps together with those
// of the programs' fork servers, one a slot, never more than the budget. A single slot has no
// fork server; a budget below one least cap has no slot.
TEST(DrawingBudget, ItsSlotsTimesTheirCapWithTheForkServersStayWithinTheBudget) {
    const qint64 server = DrawingBudget::ForkServerCap;
    const struct {
        qint64 bytes;
        int wanted;
        int slotCount;
        qint64 cap;
    } cases[] = {
        // A quarter of 23 GB for a document's 14 pages at once.
        {23 * kGB / 4, 14, 14, (23 * kGB / 4 - 14 * server) / 14},
        {kGB, 14, 2, 512 * kMB - server},
        {kGB, 2, 2, 512 * kMB - server},
        {kGB, 1, 1, kGB},
        {ForkingSlots(3), 14, 3, DrawingBudget::LeastCap},
        {16 * kGB, 16, 16, kGB - server},
        {64 * kGB, 16, 16, kGB},
        {512 * kMB, 4, 1, 512 * kMB},
        {256 * kMB, 4, 1, 256 * kMB},
        {100 * kMB, 4, 0, 0},
        {0, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes for " << c.wanted);
        const DrawingBudget budget(c.bytes, c.wanted);
        EXPECT_EQ(budget.Slots(), c.slotCount);
        EXPECT_EQ(budget.Cap(), c.cap);
        EXPECT_EQ(budget.Forks(), c.slotCount > 1);
        const int servers = budget.Forks() ? budget.Slots() : 0;
        EXPECT_LE(budget.Slots() * budget.Cap() + servers * server, c.bytes);
    }
}

// A quarter of the memory the process may use, at least LeastBudget, and never more than half
// of it: a control group's limit keeps half for all else; a limit whose half holds no least cap
// leaves no slot at all, for any number wanted.
TEST(DrawingBudget, TheShareIsAQuarterOfTheUsableMemoryAtLeastAGigabyteAndAtMostHalf) {
    const struct {
        qint64 usable;
        qint64 share;
        int slotCount;
    } cases[] = {
        {23 * kGB, 23 * kGB / 4, 14}, {8 * kGB, 2 * kGB, 5},     {4 * kGB, kGB, 2},         {2 * kGB, kGB, 2},
        {kGB, 512 * kMB, 1},          {512 * kMB, 256 * kMB, 1}, {300 * kMB, 150 * kMB, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usable);
        EXPECT_EQ(DrawingBudget::ShareOfMemory(c.usable), c.share);
        const DrawingBudget budget(DrawingBudget::ShareOfMemory(c.usable), 14, c.usable);
        EXPECT_EQ(budget.Slots(), c.slotCount);
        EXPECT_EQ(budget.Memory(), c.usable);
    }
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
// next slot free, and is owed slots until the two hold as many, give or take one. A slot owed
// counts as coming: one given is owed once.
TEST(DrawingBudget, TheDocumentsThatWaitShareTheSlotsEvenly) {
    DrawingBudget budget(ForkingSlots(4), 4);
    ASSERT_EQ(budget.Slots(), 4);
    DrawingBudget::Share first(budget);
    for (int slot = 0; slot < 4; ++slot)
        ASSERT_TRUE(first.TryAcquire());
    EXPECT_FALSE(first.Owe());
    DrawingBudget::Share second(budget);
    {
        const DrawingBudget::Share::Waiting waiting(second);
        EXPECT_TRUE(first.Owe());
        EXPECT_FALSE(first.Owe());
        first.Release();
        // The slot given back is the waiting document's, not the one's that gave it.
        EXPECT_FALSE(first.TryAcquire());
        ASSERT_TRUE(second.TryAcquire());
        EXPECT_TRUE(first.Owe());
        first.Release();
        ASSERT_TRUE(second.TryAcquire());
        // Two each: nothing is owed, and either may take a slot given back.
        EXPECT_FALSE(first.Owe());
        EXPECT_FALSE(second.Owe());
        first.Release();
        EXPECT_TRUE(first.TryAcquire());
    }
    // A document that no longer waits is owed nothing, and comes first no more.
    second.Release();
    EXPECT_FALSE(first.Owe());
    EXPECT_TRUE(first.TryAcquire());
    for (DrawingBudget::Share* share : {&first, &first, &first, &second})
        share->Release();
}

// Documents that are more than the slots take turns: one that holds its last slot owes it to
// one that waits holding none, and then waits behind it; a tie between waiting documents goes
// to the one that has waited longest. Of the documents that could give way, one is owed.
TEST(DrawingBudget, DocumentsMoreThanTheSlotsTakeTurnsInTheOrderTheyWaited) {
    DrawingBudget budget(DrawingBudget::LeastCap, 4);
    ASSERT_EQ(budget.Slots(), 1);
    DrawingBudget::Share first(budget);
    DrawingBudget::Share second(budget);
    DrawingBudget::Share third(budget);
    ASSERT_TRUE(first.TryAcquire());
    // The first wants more, and holds one as much as a waiting document does: nothing is owed.
    std::optional<DrawingBudget::Share::Waiting> firstWaits(first);
    EXPECT_FALSE(first.Owe());
    const DrawingBudget::Share::Waiting secondWaits(second);
    const DrawingBudget::Share::Waiting thirdWaits(third);
    EXPECT_TRUE(first.Owe());
    EXPECT_FALSE(first.Owe());
    first.Release();
    EXPECT_FALSE(third.TryAcquire());
    EXPECT_FALSE(first.TryAcquire());
    ASSERT_TRUE(second.TryAcquire());
    // Now the third has waited longest, the first since it gave way.
    EXPECT_TRUE(second.Owe());
    second.Release();
    EXPECT_FALSE(first.TryAcquire());
    ASSERT_TRUE(third.TryAcquire());
    EXPECT_TRUE(third.Owe());
    third.Release();
    EXPECT_FALSE(second.TryAcquire());
    ASSERT_TRUE(first.TryAcquire());
    firstWaits.reset();
    first.Release();

    // Two documents of a slot each and a third that waits: only one of the two owes it.
    DrawingBudget two(ForkingSlots(2), 4);
    DrawingBudget::Share a(two);
    DrawingBudget::Share b(two);
    DrawingBudget::Share c(two);
    ASSERT_TRUE(a.TryAcquire());
    ASSERT_TRUE(b.TryAcquire());
    {
        const DrawingBudget::Share::Waiting waiting(c);
        EXPECT_TRUE(b.Owe());
        EXPECT_FALSE(a.Owe());
        b.Release();
        ASSERT_TRUE(c.TryAcquire());
    }
    a.Release();
    c.Release();
}
