#pragma once

#include "base/FXExceptions.h"

#include <QList>
#include <QString>

#include <cmath>
#include <memory>
#include <unordered_set>
#include <utility>

// Sorts a caller's list of shared elements in place in the order of Event_Compare, which a
// subclass supplies; the sorter never looks inside an element and holds no state, so one
// instance may sort any number of lists. Only the sign of a comparison counts; a comparison the
// subclass leaves out counts as equal.
//
// Every operation but the contract checks runs under a guard: an error leaving it is reported
// through Event_ExceptionRaised with the operation's location and raised again unchanged, once
// for each guarded activation it passes, innermost first. The list then holds exactly its
// elements, in the arrangement reached so far. Whatever Event_Compare answers, even
// inconsistently, every index stays in its range and every sort ends.
template <class T> class ArraySorter {
public:
    using Element = std::shared_ptr<T>;
    using Array = QList<Element>;

    virtual ~ArraySorter() = default;

    // Negative when element orders before key, 0 when equal, positive when after.
    virtual int Event_BSCompare(const Element& /*element*/, const QString& /*key*/) { return 0; }
    // Negative when a orders before b, 0 when equal, positive when after.
    virtual int Event_Compare(const Element& /*a*/, const Element& /*b*/) { return 0; }
    virtual void Event_ExceptionRaised(const RuntimeException& /*e*/, const QString& /*location*/) {}

    // The index of the lowest element equal to key, else -(insertion point) - 1; the list must
    // be sorted in the order of the comparison used.
    virtual int BinarySearch(const Array& arr, const Element& key);
    virtual int BinarySearch(const Array& arr, const QString& key);
    virtual void HeapSort(Array& arr);
    // Stable.
    virtual void InsertionSort(Array& arr);
    // Partitions at most 2 * log2(n) levels deep before heap sort finishes a range.
    virtual void IntroSort(Array& arr);
    virtual bool IsSorted(const Array& arr);
    // Stable.
    virtual void MergeSort(Array& arr);
    virtual void QuickSort(Array& arr);
    virtual void ShellSort(Array& arr);

protected:
    virtual bool ArrayContainsNoNilObjects(const Array& arr);
    virtual void Check(bool condition);
    virtual void Ensure(bool condition);
    // Called inside the handler of e: reports it and raises it again.
    virtual void HandleException(const RuntimeException& e, const QString& location);
    virtual bool IsHSorted(const Array& arr, int gap);
    virtual bool IsSorted(const Array& arr, int first, int last);
    virtual bool IsTopDownHeap(const Array& arr, int first, int last);
    // Expects first..mid and mid + 1..last sorted.
    virtual void Merge(Array& arr, int first, int mid, int last);
    // Counts by identity.
    virtual int pDistinctObjectCount(const Array& arr);
    // Ranges are inclusive; last < first is empty.
    virtual void pHeapSort(Array& arr, int first, int last);
    virtual void pInsertionSort(Array& arr, int first, int last);
    virtual void pIntroSort(Array& arr, int first, int last, int depth);
    virtual void pMergeSort(Array& arr, int first, int last);
    virtual void qsort(Array& arr, int first, int last);
    virtual void Require(bool condition);

private:
    template <class Body> auto Guarded(const char* location, Body&& body) -> decltype(body());
    // Three-way partition of first..last (more than 10 elements): afterwards first..less are
    // below the pivot, less + 1..greater - 1 equal to it and greater..last above it.
    void Partition(Element* a, int first, int last, int& less, int& greater);
    template <class Key, class Comparison> int Search(const Array& arr, const Key& key, Comparison compare);

    static int Count(const Array& arr) { return int(arr.size()); }

    // How many slots ahead the partition scans fetch their elements.
    static constexpr int kAhead = 8;
};

template <class T>
template <class Body>
auto ArraySorter<T>::Guarded(const char* location, Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const RuntimeException& e) {
        HandleException(e, QString::fromLatin1(location));
        throw;
    }
}

template <class T> void ArraySorter<T>::HandleException(const RuntimeException& e, const QString& location) {
    Event_ExceptionRaised(e, location);
    throw;
}

template <class T> void ArraySorter<T>::IntroSort(Array& arr) {
    Guarded("SortLibIntroSort", [&] {
        const int n = Count(arr);
        // The limit of an empty list is never used, and log2(0) is no number.
        const int depth = n > 0 ? int(2.0 * std::log2(double(n))) : 0;
        pIntroSort(arr, 0, n - 1, depth);
    });
}

template <class T> void ArraySorter<T>::pIntroSort(Array& arr, int first, int last, int depth) {
    Guarded("IntroSort", [&] {
        if (last - first < 10) {
            pInsertionSort(arr, first, last);
            return;
        }
        if (depth < 1) {
            pHeapSort(arr, first, last);
            return;
        }
        int less = 0, greater = 0;
        Partition(arr.data(), first, last, less, greater);
        pIntroSort(arr, first, less, depth - 1);
        pIntroSort(arr, greater, last, depth - 1);
    });
}

template <class T> void ArraySorter<T>::QuickSort(Array& arr) {
    Guarded("QuickSort", [&] { qsort(arr, 0, Count(arr) - 1); });
}

template <class T> void ArraySorter<T>::qsort(Array& arr, int first, int last) {
    Guarded("qsort", [&] {
        // Recursing into the smaller part and looping on the larger bounds the depth by log2(n).
        while (last - first >= 10) {
            int less = 0, greater = 0;
            Partition(arr.data(), first, last, less, greater);
            if (less - first < last - greater) {
                qsort(arr, first, less);
                first = greater;
            } else {
                qsort(arr, greater, last);
                last = less;
            }
        }
        pInsertionSort(arr, first, last);
    });
}

template <class T> void ArraySorter<T>::Partition(Element* a, int first, int last, int& less, int& greater) {
    using std::swap;
    const int mid = first + (last - first) / 2;
    if (last - first > 20) {
        if (Event_Compare(a[first], a[mid]) > 0)
            swap(a[first], a[mid]);
        if (Event_Compare(a[mid], a[last]) > 0) {
            swap(a[mid], a[last]);
            if (Event_Compare(a[first], a[mid]) > 0)
                swap(a[first], a[mid]);
        }
    }
    swap(a[mid], a[last]);
    const Element& pivot = a[last];
    // Equal elements gather at both ends: first..p and q..last.
    int i = first, e = last - 1, p = first - 1, q = last;
    for (;;) {
        while (i <= e) {
            // The scans walk the slots in order, but the elements they point to lie anywhere:
            // fetching those a few steps ahead hides most of the wait for memory.
            if (i + kAhead <= e)
                __builtin_prefetch(a[i + kAhead].get());
            const int c = Event_Compare(a[i], pivot);
            if (c > 0)
                break;
            if (c == 0)
                swap(a[++p], a[i]);
            ++i;
        }
        while (e >= i) {
            if (e - kAhead >= i)
                __builtin_prefetch(a[e - kAhead].get());
            const int c = Event_Compare(a[e], pivot);
            if (c < 0)
                break;
            if (c == 0)
                swap(a[e], a[--q]);
            --e;
        }
        if (i >= e)
            break;
        swap(a[i++], a[e--]);
    }
    int P = i - 1;
    for (int l = first; l <= p; ++l)
        swap(a[l], a[P--]);
    for (int m = last; m >= q; --m)
        swap(a[m], a[i++]);
    less = P;
    greater = i;
}

template <class T> void ArraySorter<T>::HeapSort(Array& arr) {
    Guarded("HeapSort", [&] { pHeapSort(arr, 0, Count(arr) - 1); });
}

template <class T> void ArraySorter<T>::pHeapSort(Array& arr, int first, int last) {
    Guarded("HeapSort", [&] {
        if (last - first < 1)
            return;
        using std::swap;
        Element* a = arr.data();
        const auto left = [first](int k) {
            return 2 * k - first + 1;
        };
        for (int k = first + (last - first - 1) / 2; k >= first; --k) {
            for (int s = k;;) {
                int c = left(s);
                if (c > last)
                    break;
                if (c + 1 <= last && Event_Compare(a[c], a[c + 1]) < 0)
                    ++c;
                if (Event_Compare(a[s], a[c]) >= 0)
                    break;
                swap(a[s], a[c]);
                s = c;
            }
        }
        for (int e = last; e > first; --e) {
            swap(a[first], a[e]);
            // Sink the moved element to a leaf unasked, then let it climb back.
            int s = first;
            for (int c = left(s); c <= e - 1; c = left(s)) {
                if (c + 1 <= e - 1 && Event_Compare(a[c], a[c + 1]) < 0)
                    ++c;
                swap(a[s], a[c]);
                s = c;
            }
            while (s != first) {
                const int t = first + (s - first - 1) / 2;
                if (Event_Compare(a[t], a[s]) >= 0)
                    break;
                swap(a[t], a[s]);
                s = t;
            }
        }
    });
}

template <class T> void ArraySorter<T>::MergeSort(Array& arr) {
    Guarded("MergeSort", [&] { pMergeSort(arr, 0, Count(arr) - 1); });
}

template <class T> void ArraySorter<T>::pMergeSort(Array& arr, int first, int last) {
    Guarded("pMergeSort", [&] {
        if (last - first < 10) {
            pInsertionSort(arr, first, last);
            return;
        }
        const int mid = first + (last - first) / 2;
        pMergeSort(arr, first, mid);
        pMergeSort(arr, mid + 1, last);
        Merge(arr, first, mid, last);
    });
}

template <class T> void ArraySorter<T>::Merge(Array& arr, int first, int mid, int last) {
    Guarded("Merge", [&] {
        Array tmp;
        Element* a = arr.data();
        if (Event_Compare(a[mid], a[mid + 1]) <= 0)
            return;
        const int L = mid - first;
        tmp.resize(last - first + 1);
        Element* t = tmp.data();
        // The left run in order, the right one reversed: its smallest element ends the temporary.
        for (int x = 0; x <= L; ++x)
            t[x] = std::move(a[first + x]);
        for (int x = L + 1; x <= last - first; ++x)
            t[x] = std::move(a[last - (x - L - 1)]);
        int i = last - first, j = 0, k = first;
        try {
            while (j <= L) {
                if (i > L && Event_Compare(t[j], t[i]) > 0)
                    a[k++] = std::move(t[i--]);
                else
                    a[k++] = std::move(t[j++]);
            }
        } catch (...) {
            // The unmerged rest goes back, so that no element is lost.
            while (j <= L)
                a[k++] = std::move(t[j++]);
            while (i > L)
                a[k++] = std::move(t[i--]);
            throw;
        }
        while (i > L)
            a[k++] = std::move(t[i--]);
    });
}

template <class T> void ArraySorter<T>::InsertionSort(Array& arr) {
    Guarded("InsertionSort", [&] { pInsertionSort(arr, 0, Count(arr) - 1); });
}

template <class T> void ArraySorter<T>::pInsertionSort(Array& arr, int first, int last) {
    Guarded("pInsertionSort", [&] {
        Element* a = arr.data();
        for (int k = first + 1; k <= last; ++k) {
            Element v = std::move(a[k]);
            int j = k - 1;
            try {
                for (; j >= first && Event_Compare(a[j], v) > 0; --j)
                    a[j + 1] = std::move(a[j]);
            } catch (...) {
                // The held element fills the gap, so that no element is lost.
                a[j + 1] = std::move(v);
                throw;
            }
            a[j + 1] = std::move(v);
        }
    });
}

template <class T> void ArraySorter<T>::ShellSort(Array& arr) {
    Guarded("ShellSort", [&] {
        const int n = Count(arr);
        if (n < 2)
            return;
        const int gaps[] = {4193, 1073, 281, 77, 23, 8, 1};
        const double limit = std::ceil(double(n - 1) / 3.0);
        Element* a = arr.data();
        for (const int h : gaps) {
            if (h > limit)
                continue;
            for (int j = 0; j < h; ++j) {
                for (int g = j + h; g <= n - 1; g += h) {
                    // All comparisons of one insertion come before its moves.
                    int o = g - h;
                    while (o >= j && Event_Compare(a[o], a[g]) > 0)
                        o -= h;
                    if (o + h == g)
                        continue;
                    Element v = std::move(a[g]);
                    for (int m = g - h; m >= o + h; m -= h)
                        a[m + h] = std::move(a[m]);
                    a[o + h] = std::move(v);
                }
            }
        }
    });
}

template <class T>
template <class Key, class Comparison>
int ArraySorter<T>::Search(const Array& arr, const Key& key, Comparison compare) {
    int hi = Count(arr) - 1;
    if (hi < 0)
        return -1;
    int lo = 0;
    while (hi - lo > 0) {
        const int mid = lo + (hi - lo) / 2;
        if (compare(arr[mid], key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int c = compare(arr[lo], key);
    return c == 0 ? lo : c > 0 ? -lo - 1 : -lo - 2;
}

template <class T> int ArraySorter<T>::BinarySearch(const Array& arr, const Element& key) {
    return Guarded("BinarySearch", [&] {
        return Search(arr, key, [this](const Element& a, const Element& b) { return Event_Compare(a, b); });
    });
}

template <class T> int ArraySorter<T>::BinarySearch(const Array& arr, const QString& key) {
    return Guarded("BinarySearch", [&] {
        return Search(arr, key, [this](const Element& a, const QString& b) { return Event_BSCompare(a, b); });
    });
}

template <class T> bool ArraySorter<T>::IsSorted(const Array& arr) {
    return Guarded("IsSorted", [&] { return IsSorted(arr, 0, Count(arr) - 1); });
}

template <class T> bool ArraySorter<T>::IsSorted(const Array& arr, int first, int last) {
    return Guarded("IsSorted", [&] {
        for (int i = first; i < last; ++i) {
            if (Event_Compare(arr[i], arr[i + 1]) > 0)
                return false;
        }
        return true;
    });
}

template <class T> bool ArraySorter<T>::IsHSorted(const Array& arr, int gap) {
    return Guarded("IsHSorted", [&] {
        const int last = Count(arr) - 1;
        for (int j = 0; j < gap; ++j) {
            for (int k = j + gap; k <= last; k += gap) {
                if (Event_Compare(arr[k - gap], arr[k]) > 0)
                    return false;
            }
        }
        return true;
    });
}

template <class T> bool ArraySorter<T>::IsTopDownHeap(const Array& arr, int first, int last) {
    return Guarded("IsTopDownHeap", [&] {
        if (last <= first)
            return true;
        for (int k = first; k <= first + (last - first - 1) / 2; ++k) {
            const int c = 2 * k - first + 1;
            if (Event_Compare(arr[k], arr[c]) < 0)
                return false;
            if (c + 1 <= last && Event_Compare(arr[k], arr[c + 1]) < 0)
                return false;
        }
        return true;
    });
}

template <class T> int ArraySorter<T>::pDistinctObjectCount(const Array& arr) {
    return Guarded("pDistinctObjectCount", [&] {
        // A null element counts as one more distinct element.
        std::unordered_set<const T*> seen;
        for (const Element& element : arr)
            seen.insert(element.get());
        return int(seen.size());
    });
}

template <class T> bool ArraySorter<T>::ArrayContainsNoNilObjects(const Array& arr) {
    return Guarded("ArrayContainsNoNilObjects", [&] {
        for (const Element& element : arr) {
            if (!element)
                return false;
        }
        return true;
    });
}

template <class T> void ArraySorter<T>::Require(bool condition) {
    if (!condition)
        throw PreconditionException();
}

template <class T> void ArraySorter<T>::Ensure(bool condition) {
    if (!condition)
        throw PostconditionException();
}

template <class T> void ArraySorter<T>::Check(bool condition) {
    if (!condition)
        throw AssertionException();
}
