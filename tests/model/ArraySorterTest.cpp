/*
 * Checks the sorts, the binary search and the order checks of ArraySorter through small sorters
 * that derive from it and override its comparison and error events. KeySorter is the main probe:
 * it counts comparisons, can have its answers replaced by a test, and records where an exception
 * was reported. The lists hold shared pointers to items whose id is their starting position, so a
 * result shows which element went where as well as whether the keys are in order. The tests run a
 * table of member pointers over the same input, copying the list for each sort and using a new
 * sorter, because both the list and the counters change during a run. The last test applies the
 * same base class to real countries.
 */
#include "model/ArraySorter.h"
#include "model/addressbook/FXCountrySorter.h"
#include "model/addressbook/FXCountryTable.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// The key decides the order. The id only tells elements with equal keys apart and plays no part in
// a comparison.
struct Item {
    int key;
    int id;
};

using Items = QList<std::shared_ptr<Item>>;

// Orders items by key, counting comparisons; a test may answer in its place. The protected
// operations are opened for the checks.
class KeySorter : public ArraySorter<Item> {
public:
    int Event_Compare(const Element& a, const Element& b) override {
        // Counted before the answer is asked for, so a comparison that throws is counted too.
        ++compares;
        // An empty function means that the test wants the ordinary order by key.
        if (answer)
            return answer(a, b);
        // Gives 1, 0 or -1 without a subtraction, which could overflow for keys far apart.
        return (a->key > b->key) - (a->key < b->key);
    }
    // The element comes first and the text second, so the result is negative when the element lies
    // before the key: element 1 against "2" gives -1. Searches by text come through here, not
    // through Event_Compare, and share its counter.
    int Event_BSCompare(const Element& element, const QString& key) override {
        ++compares;
        return element->key - key.toInt();
    }
    // Each report adds one location, so the list reads from the innermost method outwards.
    void Event_ExceptionRaised(const RuntimeException& e, const QString& location) override {
        raised.append(location);
        // Keeps the address, not a copy, so a test can tell whether the same exception object
        // travelled through the levels. The address must not be followed once the exception has
        // been handled.
        raisedErrors.append(&e);
    }

    using ArraySorter::ArrayContainsNoNilObjects;
    using ArraySorter::Check;
    using ArraySorter::Ensure;
    using ArraySorter::IsHSorted;
    using ArraySorter::IsSorted;
    using ArraySorter::IsTopDownHeap;
    using ArraySorter::pDistinctObjectCount;
    using ArraySorter::Require;

    int compares = 0;
    std::function<int(const Element&, const Element&)> answer;
    QStringList raised;
    QList<const RuntimeException*> raisedErrors;
};

// A sorter that answers every comparison with 0, as one without Compare does.
class PlainSorter : public ArraySorter<Item> {};

using Sort = void (ArraySorter<Item>::*)(Items&);
// Pairs a sort with the name that the case tables use. The stable flag decides how strictly a
// result may be checked: only a stable sort has a single right order for equal keys.
struct NamedSort {
    const char* name;
    Sort sort;
    bool stable;
};
// A name here must match the text in the case tables exactly, since those look their sort up by
// it. A sort added to this table also joins the random list tests.
const NamedSort sorts[] = {
    {"IntroSort", &ArraySorter<Item>::IntroSort, false},
    {"QuickSort", &ArraySorter<Item>::QuickSort, false},
    {"HeapSort", &ArraySorter<Item>::HeapSort, false},
    {"MergeSort", &ArraySorter<Item>::MergeSort, true},
    {"InsertionSort", &ArraySorter<Item>::InsertionSort, true},
    {"ShellSort", &ArraySorter<Item>::ShellSort, false},
};

// The id is the size of the list before the append, hence the element's index. Keys {2, 1} get ids
// 0 and 1, and after sorting the ids read {1, 0}.
Items MakeItems(const QList<int>& keys) {
    Items items;
    for (int k : keys)
        items.append(std::make_shared<Item>(Item{k, int(items.size())}));
    return items;
}

QList<int> Keys(const Items& items) {
    QList<int> keys;
    for (const auto& item : items)
        keys.append(item->key);
    return keys;
}

// An emptied slot shows as -1, so a sort that lost an element yields a readable difference instead
// of a null dereference.
QList<int> Ids(const Items& items) {
    QList<int> ids;
    for (const auto& item : items)
        ids.append(item ? item->id : -1);
    return ids;
}

// The same elements, by identity.
bool SameElements(Items a, Items b) {
    // The lists come by value, so sorting them by address leaves the caller's order alone. Once
    // both are in address order they are equal only if they hold the same objects equally often;
    // an element lost or doubled shows even when its key occurs elsewhere.
    const auto byAddress = [](const auto& x, const auto& y) {
        return x.get() < y.get();
    };
    std::sort(a.begin(), a.end(), byAddress);
    std::sort(b.begin(), b.end(), byAddress);
    return a == b;
}

} // namespace

TEST(ArraySorterTest, SortsRandomListsAsStableSortDoes) {
    // The seed is fixed so that a failing round comes back on the next run.
    std::mt19937 random(39);
    for (int round = 0; round < 60; ++round) {
        // The range includes 0, so an empty list can occur among the rounds.
        const int n = std::uniform_int_distribution<int>(0, 300)(random);
        // Few distinct keys, so that runs of equal elements are common.
        const int spread = std::uniform_int_distribution<int>(1, 40)(random);
        QList<int> keys;
        for (int i = 0; i < n; ++i)
            keys.append(std::uniform_int_distribution<int>(0, spread)(random));
        const Items original = MakeItems(keys);
        // Copies the list but not the items: both lists point to the same objects, which lets
        // results be compared by identity.
        Items expected = original;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a->key < b->key; });
        for (const NamedSort& sort : sorts) {
            // Each sort starts from the unsorted order; without the copy the second sort would get
            // the first one's result.
            Items items = original;
            KeySorter sorter;
            (sorter.*sort.sort)(items);
            // Ids are unique, so equal id sequences prove the order, the stability and that
            // nothing was lost. An unstable sort may arrange equal keys freely, so its keys are
            // compared and its elements checked separately.
            if (sort.stable) {
                EXPECT_EQ(Ids(items), Ids(expected)) << sort.name << " n=" << n;
            } else {
                EXPECT_EQ(Keys(items), Keys(expected)) << sort.name << " n=" << n;
                EXPECT_TRUE(SameElements(items, original)) << sort.name << " n=" << n;
            }
        }
    }
}

// Pins the exact number of comparisons and the final place of each element, so a change to an
// algorithm's steps fails here even if its result is still sorted.
TEST(ArraySorterTest, MakesTheExpectedComparisonsAndMoves) {
    struct Case {
        const char* sort;
        QList<int> keys;
        bool plain; // a sorter without Compare
        int compares;
        // Starting positions in the order of the result: {1, 0} means that the two elements
        // changed places.
        QList<int> ids;
    };
    // Positions 0 to 10 with the middle one, 5, and the last one, 10, exchanged.
    const QList<int> elevenIds = {0, 1, 2, 3, 4, 10, 6, 7, 8, 9, 5};
    // The parentheses matter: they make 22 zeros, where braces would make a list of the two
    // numbers 22 and 0.
    const QList<int> twentyTwo(22, 0);
    const auto identity = [](int n) {
        QList<int> ids;
        for (int i = 0; i < n; ++i)
            ids.append(i);
        return ids;
    };
    // For a sorted list, merge sort's count does not depend on how the list is split: pieces of
    // sizes p cost p - 1 each and every merge adds one, which totals n - 1, so 29 for 30 elements.
    // Shell sort on 23 sorted elements compares 23 - 8 = 15 pairs at gap 8 and 22 neighbours at
    // gap 1; on 22 elements only the pass of 21 remains.
    const Case cases[] = {
        // Nothing to compare.
        {"IntroSort", {}, false, 0, {}},
        {"QuickSort", {}, false, 0, {}},
        {"HeapSort", {}, false, 0, {}},
        {"MergeSort", {}, false, 0, {}},
        {"InsertionSort", {}, false, 0, {}},
        {"ShellSort", {}, false, 0, {}},
        {"IntroSort", {5}, false, 0, {0}},
        {"HeapSort", {5}, false, 0, {0}},
        {"ShellSort", {5}, false, 0, {0}},
        // Two out of order: one comparison, one exchange.
        {"IntroSort", {2, 1}, false, 1, {1, 0}},
        {"QuickSort", {2, 1}, false, 1, {1, 0}},
        {"HeapSort", {2, 1}, false, 1, {1, 0}},
        {"MergeSort", {2, 1}, false, 1, {1, 0}},
        {"InsertionSort", {2, 1}, false, 1, {1, 0}},
        {"ShellSort", {2, 1}, false, 1, {1, 0}},
        // All equal: the partitioning sorts exchange only the middle with the last from 11 on,
        // heap sort rearranges, the stable ones and Shell sort leave all in place.
        {"IntroSort", QList<int>(10, 0), true, 9, identity(10)},
        {"IntroSort", QList<int>(11, 0), true, 10, elevenIds},
        {"QuickSort", QList<int>(11, 0), true, 10, elevenIds},
        {"HeapSort", {0, 0}, true, 1, {1, 0}},
        {"HeapSort", {0, 0, 0}, true, 3, {2, 1, 0}},
        {"MergeSort", twentyTwo, true, 21, identity(22)},
        {"InsertionSort", twentyTwo, true, 21, identity(22)},
        {"ShellSort", twentyTwo, true, 21, identity(22)},
        // A sorted list: merge sort asks once per merge and per insertion step.
        {"MergeSort", identity(30), false, 29, identity(30)},
        // Shell sort takes gap 8 only from 23 elements on.
        {"ShellSort", identity(22), false, 21, identity(22)},
        {"ShellSort", identity(23), false, 15 + 22, identity(23)},
    };
    for (const Case& c : cases) {
        // The names are compared as text, because == on two char pointers would compare addresses.
        const auto sort = std::find_if(std::begin(sorts), std::end(sorts),
                                       [&](const NamedSort& s) { return qstrcmp(s.name, c.sort) == 0; });
        // Stops the test before the end of the table could be dereferenced when a case names an
        // unknown sort.
        ASSERT_NE(sort, std::end(sorts));
        Items items = MakeItems(c.keys);
        KeySorter sorter;
        if (c.plain)
            sorter.answer = [](const auto&, const auto&) {
                return 0;
            };
        (sorter.*sort->sort)(items);
        EXPECT_EQ(sorter.compares, c.compares) << c.sort << " n=" << c.keys.size();
        EXPECT_EQ(Ids(items), c.ids) << c.sort << " n=" << c.keys.size();
    }

    // A sorter without any Compare of its own counts every pair as equal.
    Items items = MakeItems(QList<int>(11, 0));
    // Confirms that the base class itself answers 0: the arrangement is the one that KeySorter
    // gave with a constant 0.
    PlainSorter plain;
    plain.IntroSort(items);
    EXPECT_EQ(Ids(items), elevenIds);
}

// The whole part is taken after doubling: log2 of 1000 is about 9.97, doubled 19.93, so the limit
// is 19. Rounding first would give 18. Lists of 0 and 1 elements must start with depth 0.
TEST(ArraySorterTest, IntroSortLimitsItsDepthByTheWholePartOfTwiceLog2) {
    class DepthSorter : public KeySorter {
    public:
        void pIntroSort(Array& arr, int first, int last, int depth) override {
            // -2 marks that no call has come yet, so only the outermost depth is kept and nested
            // calls, which pass through this override as well, don't replace it. It also fails the
            // test if pIntroSort is never reached.
            if (firstDepth == -2)
                firstDepth = depth;
            KeySorter::pIntroSort(arr, first, last, depth);
        }
        int firstDepth = -2;
    };
    const QList<QPair<int, int>> limits = {{0, 0}, {1, 0}, {2, 2}, {11, 6}, {1000, 19}, {1024, 20}};
    for (const auto& [n, limit] : limits) {
        Items items = MakeItems(QList<int>(n, 1));
        DepthSorter sorter;
        sorter.IntroSort(items);
        EXPECT_EQ(sorter.firstDepth, limit) << n;
    }
}

TEST(ArraySorterTest, QuickSortRecursesOnlyIntoTheSmallerPart) {
    // A comparison that puts everything below the pivot leaves one part empty at every level.
    class NestingSorter : public KeySorter {
    public:
        void qsort(Array& arr, int first, int last) override {
            // Raised on entry and lowered on return, so nesting is the number of qsort calls now
            // active and deepest their peak.
            deepest = std::max(deepest, ++nesting);
            KeySorter::qsort(arr, first, last);
            --nesting;
        }
        int nesting = 0;
        int deepest = 0;
    };
    QList<int> keys;
    for (int i = 0; i < 5000; ++i)
        keys.append(i);
    const Items original = MakeItems(keys);
    Items items = original;
    NestingSorter sorter;
    // Says "less" whichever way round a pair is given, so no order is right afterwards and only
    // the depth and the elements can be checked.
    sorter.answer = [](const auto&, const auto&) {
        return -1;
    };
    sorter.QuickSort(items);
    // A smaller part holds at most half of its range. From 5000 elements the 13th level has at
    // most 5000 / 4096, so one element, and a 14th call could only get an empty part. Recursing
    // into the larger part would nest thousands deep here.
    EXPECT_LE(sorter.deepest, 14);
    EXPECT_TRUE(SameElements(items, original));
}

TEST(ArraySorterTest, ARandomComparisonKeepsEverySortInRange) {
    std::mt19937 random(7);
    // Includes the sizes around which the algorithms change their steps: 11 for the partitioning
    // sorts, 22 and 23 for Shell sort's larger gap.
    for (int n : {11, 22, 23, 64, 257}) {
        QList<int> keys;
        for (int i = 0; i < n; ++i)
            keys.append(i % 5);
        const Items original = MakeItems(keys);
        for (const NamedSort& sort : sorts) {
            Items items = original;
            KeySorter sorter;
            // The answers contradict each other from call to call, and reach 2 and -2, so a scan
            // that relies on a consistent order to stop could run past the list. The generator is
            // captured by reference because each call must advance it.
            sorter.answer = [&](const auto& a, const auto& b) {
                // Both arguments are elements of the list, never an emptied slot.
                EXPECT_TRUE(a && b);
                return std::uniform_int_distribution<int>(-2, 2)(random);
            };
            (sorter.*sort.sort)(items);
            // With random answers no order can be expected; what must hold is that the list still
            // has exactly its own elements.
            EXPECT_TRUE(SameElements(items, original)) << sort.name << " n=" << n;
        }
    }
}

// Checks three things about an exception from a comparison: it reaches the caller as the same
// object, each level it passes reports it once, and the interrupted list is still complete.
TEST(ArraySorterTest, AThrowingComparisonReachesTheCallerThroughEveryLevelAndLosesNoElement) {
    struct Case {
        const char* sort;
        int n;
        int throwAt; // the comparison that raises, from 1
        // Expected locations from the innermost level outwards. A name stands twice where two
        // nested levels report under the same name, as for a part within a partitioned list.
        QStringList raised;
    };
    const Case cases[] = {
        {"IntroSort", 5, 3, {"pInsertionSort", "IntroSort", "SortLibIntroSort"}},
        // Past the first partition (11 comparisons of 12 elements), inside the insertion sort of
        // a part.
        {"IntroSort", 12, 14, {"pInsertionSort", "IntroSort", "IntroSort", "SortLibIntroSort"}},
        {"QuickSort", 12, 14, {"pInsertionSort", "qsort", "qsort", "QuickSort"}},
        {"HeapSort", 12, 10, {"HeapSort", "HeapSort"}},
        // Each reversed half of 22 takes 31 comparisons and the last merge's test the 63rd: the
        // 66th falls inside that merge, with two elements merged.
        {"MergeSort", 22, 66, {"Merge", "pMergeSort", "MergeSort"}},
        {"InsertionSort", 8, 9, {"pInsertionSort", "InsertionSort"}},
        {"ShellSort", 30, 20, {"ShellSort"}},
    };
    for (const Case& c : cases) {
        const auto sort = std::find_if(std::begin(sorts), std::end(sorts),
                                       [&](const NamedSort& s) { return qstrcmp(s.name, c.sort) == 0; });
        QList<int> keys;
        // Keys run from n down to 1, which makes the number of comparisons before each step
        // predictable, so throwAt hits the intended place.
        for (int i = c.n; i > 0; --i)
            keys.append(i);
        const Items original = MakeItems(keys);
        Items items = original;
        KeySorter sorter;
        int count = 0;
        sorter.answer = [&](const auto& a, const auto& b) {
            // Counts from 1 and throws at a single comparison; up to that point the answers are
            // those of the ordinary order.
            if (++count == c.throwAt)
                throw IOException(QStringLiteral("broken"), 39);
            return (a->key > b->key) - (a->key < b->key);
        };
        // Stays null if nothing is thrown, which the check after the handler turns into a failure.
        // Past the handler the exception object is gone, so the pointer is only compared with null
        // there.
        const RuntimeException* caught = nullptr;
        try {
            (sorter.*sort->sort)(items);
        } catch (const IOException& e) {
            caught = &e;
            EXPECT_EQ(e.ErrorNumber(), 39);
            EXPECT_EQ(sorter.raised, c.raised) << c.sort;
            // Equal addresses show that the levels passed the original on; throwing a copy at some
            // level would give another address.
            for (const RuntimeException* raised : sorter.raisedErrors)
                EXPECT_EQ(raised, caught) << c.sort;
        }
        EXPECT_NE(caught, nullptr) << c.sort;
        // A sort that has lifted an element out of its slot must put it back before the exception
        // leaves. The order of the half-sorted list is left open.
        EXPECT_TRUE(SameElements(items, original)) << c.sort;
    }
}

TEST(ArraySorterTest, AnErrorInsideExceptionRaisedLeavesInPlaceOfTheFirst) {
    class Reporting : public KeySorter {
    public:
        void Event_ExceptionRaised(const RuntimeException&, const QString&) override {
            // Thrown while the IOException of the comparison is being reported, so this one is
            // what the caller must receive.
            throw NilObjectException(QStringLiteral("report failed"));
        }
    };
    Items items = MakeItems({3, 2, 1});
    Reporting sorter;
    // The return type has to be written out: a body that only throws would be deduced as void,
    // which does not fit a function returning int.
    sorter.answer = [](const auto&, const auto&) -> int {
        throw IOException();
    };
    EXPECT_THROW(sorter.InsertionSort(items), NilObjectException);
}

// A search returns the index of the lowest equal element, or -(insertion point) - 1 on a miss. In
// {1, 3, 3, 3, 9} the key 4 belongs at index 4 and gives -5, while 10 belongs at 5 and gives -6.
// The extra 1 keeps a miss before the first element, -1, apart from a hit at index 0.
TEST(ArraySorterTest, SearchesAndChecks) {
    const Items empty;
    const Items one = MakeItems({5});
    const Items five = MakeItems({1, 3, 3, 3, 9});
    const auto key = [](int k) {
        return std::make_shared<Item>(Item{k, -1});
    };
    struct Case {
        const char* what;
        std::function<int(KeySorter&)> run;
        int expected;
        // Set where the number of comparisons is itself part of the expected behaviour; the checks
        // that return a bool give 1 or 0 in expected.
        int compares; // -1: not counted
    };
    const Case cases[] = {
        {"search empty", [&](KeySorter& s) { return s.BinarySearch(empty, key(1)); }, -1, 0},
        {"search one equal", [&](KeySorter& s) { return s.BinarySearch(one, key(5)); }, 0, 1},
        {"search one greater", [&](KeySorter& s) { return s.BinarySearch(one, key(4)); }, -1, 1},
        {"search one less", [&](KeySorter& s) { return s.BinarySearch(one, key(6)); }, -2, 1},
        {"search lowest of equals", [&](KeySorter& s) { return s.BinarySearch(five, key(3)); }, 1, -1},
        {"search above all", [&](KeySorter& s) { return s.BinarySearch(five, key(10)); }, -6, -1},
        {"search below all", [&](KeySorter& s) { return s.BinarySearch(five, key(0)); }, -1, -1},
        {"search gap", [&](KeySorter& s) { return s.BinarySearch(five, key(4)); }, -5, -1},
        {"text search", [&](KeySorter& s) { return s.BinarySearch(five, QStringLiteral("9")); }, 4, -1},
        {"text search miss", [&](KeySorter& s) { return s.BinarySearch(five, QStringLiteral("2")); }, -2, -1},
        {"sorted empty", [&](KeySorter& s) { return int(s.IsSorted(empty)); }, 1, 0},
        {"sorted one", [&](KeySorter& s) { return int(s.IsSorted(one)); }, 1, 0},
        {"sorted equal neighbours", [&](KeySorter& s) { return int(s.IsSorted(five)); }, 1, 4},
        {"sorted two out of order",
         [&](KeySorter& s) {
             return int(s.IsSorted(MakeItems({2, 1})));
         },
         0, 1},
        {"sorted range",
         [&](KeySorter& s) {
             // Only 1 and 2 lie in the range. The 9 before and the 0 after would both break the
             // order, so the single comparison shows that they are left out.
             return int(s.IsSorted(MakeItems({9, 1, 2, 0}), 1, 2));
         },
         1, 1},
        {"h-sorted gap 0",
         [&](KeySorter& s) {
             // A gap below 1 has no pairs to compare, so even a list out of order counts as
             // sorted.
             return int(s.IsHSorted(MakeItems({2, 1}), 0));
         },
         1, 0},
        {"h-sorted negative gap",
         [&](KeySorter& s) {
             return int(s.IsHSorted(MakeItems({2, 1}), -3));
         },
         1, 0},
        {"h-sorted gap 2",
         [&](KeySorter& s) {
             // Gap 2 pairs index 0 with 2 and 1 with 3: 1 and 2 are in order, 9 and 0 are not.
             return int(s.IsHSorted(MakeItems({1, 9, 2, 0}), 2));
         },
         0, -1},
        {"h-sorted gap 2 in order",
         [&](KeySorter& s) {
             // Both pairs, 1 with 2 and 9 with 10, are in order; the neighbours 9 and 2 don't
             // matter at this gap.
             return int(s.IsHSorted(MakeItems({1, 9, 2, 10}), 2));
         },
         1, 2},
        {"heap one", [&](KeySorter& s) { return int(s.IsTopDownHeap(one, 0, 0)); }, 1, 0},
        {"heap two",
         [&](KeySorter& s) {
             return int(s.IsTopDownHeap(MakeItems({2, 1}), 0, 1));
         },
         1, 1},
        {"heap empty range", [&](KeySorter& s) { return int(s.IsTopDownHeap(one, 0, -1)); }, 1, 0},
        {"heap broken",
         [&](KeySorter& s) {
             // The greatest element is at the top and no child may exceed its parent. The 5 at
             // index 1 has the children 1 and 6 at indices 3 and 4, and the 6 breaks the rule.
             return int(s.IsTopDownHeap(MakeItems({9, 5, 7, 1, 6}), 0, 4));
         },
         0, -1},
        {"heap from an offset",
         [&](KeySorter& s) {
             // The range's first index is the root: 9 has the children 5 and 7. The 0 in front is
             // outside the range and is not compared.
             return int(s.IsTopDownHeap(MakeItems({0, 9, 5, 7}), 1, 3));
         },
         1, 2},
        {"distinct empty", [&](KeySorter& s) { return s.pDistinctObjectCount(empty); }, 0, 0},
        {"distinct one at three places",
         [&](KeySorter& s) {
             // Counts objects, not places: one pointer held three times is one object.
             return s.pDistinctObjectCount({one[0], one[0], one[0]});
         },
         1, 0},
        {"distinct equal but different",
         [&](KeySorter& s) {
             // Equal keys don't make two items one, and no comparison is made to find that out.
             return s.pDistinctObjectCount(MakeItems({3, 3}));
         },
         2, 0},
        {"no nil empty", [&](KeySorter& s) { return int(s.ArrayContainsNoNilObjects(empty)); }, 1, 0},
        {"no nil", [&](KeySorter& s) { return int(s.ArrayContainsNoNilObjects(five)); }, 1, 0},
        {"a nil",
         [&](KeySorter& s) {
             // The check itself must make no comparison, because KeySorter's would dereference the
             // null.
             return int(s.ArrayContainsNoNilObjects({one[0], nullptr}));
         },
         0, 0},
    };
    for (const Case& c : cases) {
        // A new sorter for each case, so its count starts at 0.
        KeySorter sorter;
        EXPECT_EQ(c.run(sorter), c.expected) << c.what;
        if (c.compares >= 0) {
            EXPECT_EQ(sorter.compares, c.compares) << c.what;
        }
    }

    // Without Compare or BSCompare every element equals the key.
    PlainSorter plain;
    // With every element equal to the key, the lowest index is the answer, not the middle one
    // where a search might first hit.
    EXPECT_EQ(plain.BinarySearch(five, key(100)), 0);
    EXPECT_EQ(plain.BinarySearch(five, QStringLiteral("x")), 0);

    KeySorter sorter;
    EXPECT_NO_THROW(sorter.Require(true));
    EXPECT_NO_THROW(sorter.Ensure(true));
    EXPECT_NO_THROW(sorter.Check(true));
    // Turns the outcome into one text, kind and message joined by a colon, so the type and the
    // empty message are checked together. A check that passes gives "nothing".
    const auto message = [](const std::function<void()>& check) {
        try {
            check();
        } catch (const RuntimeException& e) {
            return QStringLiteral("%1:%2").arg(QLatin1String(e.KindName()), e.Message());
        }
        return QStringLiteral("nothing");
    };
    EXPECT_EQ(message([&] { sorter.Require(false); }), QStringLiteral("PreconditionException:"));
    EXPECT_EQ(message([&] { sorter.Ensure(false); }), QStringLiteral("PostconditionException:"));
    EXPECT_EQ(message([&] { sorter.Check(false); }), QStringLiteral("AssertionException:"));
    // A failed check called directly only throws; it does not go through Event_ExceptionRaised.
    EXPECT_TRUE(sorter.raised.isEmpty());
}

TEST(ArraySorterTest, ASearchThatFailsIsReportedAsBinarySearch) {
    KeySorter sorter;
    sorter.answer = [](const auto&, const auto&) -> int {
        throw IOException();
    };
    EXPECT_THROW(sorter.BinarySearch(MakeItems({1, 2}), std::make_shared<Item>(Item{1, 0})), IOException);
    // A single entry: the search reports once, under its public name.
    EXPECT_EQ(sorter.raised, QStringList{QStringLiteral("BinarySearch")});
}

TEST(ArraySorterTest, CountriesSortByNameIgnoringCase) {
    TestServices services;
    FXCountryTable table;
    table.Load();
    // The texts are set after the table has been loaded, and the names expected below are these
    // texts.
    services.SetText(QStringLiteral("CountryUnitedStates"), QStringLiteral("united States"));
    services.SetText(QStringLiteral("CountryGermany"), QStringLiteral("Germany"));
    services.SetText(QStringLiteral("CountryAustria"), QStringLiteral("AUSTRIA"));
    QList<std::shared_ptr<const FXCountry>> countries;
    // Collected in the reverse of the expected order, so the sort has work to do.
    for (const char* key : {"CountryUnitedStates", "CountryGermany", "CountryAustria"}) {
        for (const auto& country : table.Countries()) {
            if (country->NameKey() == QLatin1String(key))
                countries.append(country);
        }
    }
    // Guards the comparison below against a key that is missing from the table or occurs twice.
    ASSERT_EQ(countries.size(), 3);
    FXCountrySorter sorter;
    sorter.IntroSort(countries);
    QStringList names;
    for (const auto& country : countries)
        names.append(country->Name());
    EXPECT_EQ(names, (QStringList{QStringLiteral("AUSTRIA"), QStringLiteral("Germany"),
                                  QStringLiteral("united States")}));

    // The whole table comes out in order, and a missing country is an error.
    QList<std::shared_ptr<const FXCountry>> all = table.Countries();
    sorter.IntroSort(all);
    EXPECT_TRUE(sorter.IsSorted(all));
    // The null is refused with an exception before any name is read from it.
    EXPECT_THROW(sorter.Event_Compare(all[0], nullptr), NilObjectException);
}
