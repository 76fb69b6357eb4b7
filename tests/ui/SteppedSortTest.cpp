#include "ui/listkit/FXSteppedSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

// Made one batch per call, the order is the stable sort's: ties keep their order, across the
// runs sorted at once and the passes that merge them.
TEST(SteppedSort, OrdersAsAStableSortWhenMadeOneBatchAtATime) {
    for (const int count : {0, 1, 2, 1023, 1024, 1025, 3000, 9000}) {
        SCOPED_TRACE(count);
        std::vector<int> keys(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            keys[size_t(i)] = (i * 7919) % 97;
        const auto less = [&keys](int a, int b) {
            return keys[size_t(a)] < keys[size_t(b)];
        };
        std::vector<int> expected(static_cast<size_t>(count));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), less);

        FXSteppedSort sort(count, less);
        int calls = 0;
        bool first = true;
        while (!sort.Step([&] { return std::exchange(first, false); })) {
            first = true;
            ASSERT_LT(++calls, 1000);
        }
        EXPECT_EQ(sort.Order(), expected);
        if (count > 2000) {
            EXPECT_GT(calls, 1);
        }
    }
}
