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
    ASSERT_TRUE(budget.TryAcquire());
    ASSERT_TRUE(budget.Acquire([] { return false; }));
    EXPECT_FALSE(budget.TryAcquire());
    EXPECT_FALSE(budget.Acquire([] { return true; }));
    std::future<bool> waiting =
        std::async(std::launch::async, [&] { return budget.Acquire([] { return false; }); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    budget.Release();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(waiting.get());
    EXPECT_FALSE(budget.TryAcquire());
}
