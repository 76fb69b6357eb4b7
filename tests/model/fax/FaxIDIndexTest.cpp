#include "model/fax/FXFaxIDIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {
// Distinct stand-ins: the index never follows the pointers it keeps.
FXFax* Fake(int n) {
    return reinterpret_cast<FXFax*>(std::uintptr_t(n) * 16 + 16);
}
} // namespace

// Random inserts, replacements and removals against a map: every ID stays reachable after
// removals move the entries of their run, across growth of the table. IDs a step of 1 apart
// fill blocks of neighbouring slots; a step of 100 spreads them; a step of 16 puts each at the
// start of its block.
TEST(FaxIDIndex, AgreesWithAMapThroughInsertsAndRemovals) {
    for (const int step : {1, 100, 16}) {
        SCOPED_TRACE(step);
        FXFaxIDIndex index;
        std::map<FXFaxID, FXFax*> expected;
        std::mt19937 random(7);
        // Few distinct IDs, so that inserts meet listed IDs and removals meet runs of neighbours.
        std::uniform_int_distribution<int> ids(0, 400);
        for (int turn = 0; turn < 20000; ++turn) {
            const FXFaxID id(ids(random) * step + 100000);
            switch (turn % 4) {
            case 0:
            case 1: {
                FXFax* listed = index.Insert(id, Fake(turn));
                const auto found = expected.find(id);
                ASSERT_EQ(listed, found == expected.end() ? nullptr : found->second) << turn;
                expected.emplace(id, Fake(turn));
                break;
            }
            case 2:
                index.Remove(id);
                expected.erase(id);
                break;
            case 3:
                index.Replace(id, Fake(turn));
                expected[id] = Fake(turn);
                break;
            }
            ASSERT_EQ(index.Count(), qsizetype(expected.size())) << turn;
        }
        for (int n = 0; n <= 400; ++n) {
            const FXFaxID id(n * step + 100000);
            const auto found = expected.find(id);
            EXPECT_EQ(index.Find(id), found == expected.end() ? nullptr : found->second) << id.Value();
        }
    }
}

// The range's ends are keys like any other: 0, the ID of a local fax, and the largest.
TEST(FaxIDIndex, ListsOneFaxAnIDAtTheRangesEnds) {
    FXFaxIDIndex index;
    const FXFaxID largest(FXFaxID::kLargest);
    EXPECT_EQ(index.Find(FXFaxID()), nullptr);
    index.Remove(FXFaxID(5)); // an empty index
    EXPECT_EQ(index.Insert(FXFaxID(), Fake(1)), nullptr);
    EXPECT_EQ(index.Insert(largest, Fake(2)), nullptr);
    EXPECT_EQ(index.Insert(FXFaxID(0), Fake(3)), Fake(1));
    EXPECT_EQ(index.Find(largest), Fake(2));
    EXPECT_EQ(index.Count(), 2);
    index.Remove(FXFaxID());
    EXPECT_EQ(index.Find(FXFaxID()), nullptr);
    EXPECT_EQ(index.Find(largest), Fake(2));
    EXPECT_EQ(index.Count(), 1);
}
