#include "model/fax/FXFaxIDIndex.h"

#include <gtest/gtest.h>

#include <cmath>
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
// fill blocks of neighbouring slots; a step of 100 spreads them; halves are not whole.
TEST(FaxIDIndex, AgreesWithAMapThroughInsertsAndRemovals) {
    for (const double step : {1.0, 100.0, 0.5}) {
        SCOPED_TRACE(step);
        FXFaxIDIndex index;
        std::map<double, FXFax*> expected;
        std::mt19937 random(7);
        // Few distinct IDs, so that inserts meet listed IDs and removals meet runs of neighbours.
        std::uniform_int_distribution<int> ids(0, 400);
        for (int turn = 0; turn < 20000; ++turn) {
            const double id = ids(random) * step + 100000;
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
            const double id = n * step + 100000;
            const auto found = expected.find(id);
            EXPECT_EQ(index.Find(id), found == expected.end() ? nullptr : found->second) << id;
        }
    }
}

TEST(FaxIDIndex, MatchesIDsAsNumbers) {
    FXFaxIDIndex index;
    EXPECT_EQ(index.Find(0), nullptr);
    index.Remove(5); // an empty index
    EXPECT_EQ(index.Insert(-0.0, Fake(1)), nullptr);
    EXPECT_EQ(index.Find(0.0), Fake(1));
    EXPECT_EQ(index.Insert(0.0, Fake(2)), Fake(1));
    // NaN equals nothing: it is never listed, and finding it finds nothing.
    EXPECT_EQ(index.Insert(std::nan(""), Fake(3)), nullptr);
    EXPECT_EQ(index.Find(std::nan("")), nullptr);
    EXPECT_EQ(index.Count(), 1);
    index.Remove(0.0);
    EXPECT_EQ(index.Find(-0.0), nullptr);
    EXPECT_EQ(index.Count(), 0);
}
