#pragma once

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

// A stable sort of the indices 0 to count - 1 by less(a, b), made a batch at a time so that a
// long list sorts over several turns of the UI thread: runs of a few rows sorted at once, then
// merged in passes, each merge resumable.
template <class Less> class FXSteppedSort {
public:
    FXSteppedSort(int count, Less less) : mOrder(size_t(std::max(count, 0))), mLess(std::move(less)) {
        std::iota(mOrder.begin(), mOrder.end(), 0);
        StartPair(0);
    }

    // Goes on while more() answers true, asking it once per batch; true once the order is made.
    bool Step(const std::function<bool()>& more) {
        const size_t count = mOrder.size();
        while (mRunsSorted < count) {
            if (!more())
                return false;
            const size_t end = std::min(count, mRunsSorted + kRun);
            std::stable_sort(mOrder.begin() + long(mRunsSorted), mOrder.begin() + long(end), mLess);
            mRunsSorted = end;
        }
        while (mWidth < count) {
            if (mMerged.empty())
                mMerged.resize(count);
            if (!more())
                return false;
            Merge(std::min(count, mOut + kBatch));
            if (mOut == count) {
                std::swap(mOrder, mMerged);
                mWidth *= 2;
                mOut = 0;
                StartPair(0);
            }
        }
        mMerged = {};
        return true;
    }

    // The indices in their sorted order, once Step answered true.
    const std::vector<int>& Order() const { return mOrder; }

private:
    static constexpr size_t kRun = 1024;
    static constexpr size_t kBatch = 4096;

    // Merges neighbouring runs of mWidth rows into mMerged until stop rows are out; a tie takes
    // the left run's row, which keeps the sort stable.
    void Merge(size_t stop) {
        const size_t count = mOrder.size();
        while (mOut < stop) {
            const size_t middle = std::min(count, mStart + mWidth);
            const size_t end = std::min(count, mStart + 2 * mWidth);
            const size_t last = std::min(stop, end);
            while (mOut < last) {
                if (mRight >= end || (mLeft < middle && !mLess(mOrder[mRight], mOrder[mLeft])))
                    mMerged[mOut++] = mOrder[mLeft++];
                else
                    mMerged[mOut++] = mOrder[mRight++];
            }
            if (mOut == end)
                StartPair(end);
        }
    }

    void StartPair(size_t start) {
        mStart = mLeft = start;
        mRight = std::min(mOrder.size(), start + mWidth);
    }

    std::vector<int> mOrder;
    Less mLess;
    // Rows sorted within their runs; the width of the runs being merged, the rows merged into
    // mMerged, and the pair being merged: its start and where its two runs are read.
    size_t mRunsSorted = 0;
    size_t mWidth = kRun;
    std::vector<int> mMerged;
    size_t mOut = 0;
    size_t mStart = 0;
    size_t mLeft = 0;
    size_t mRight = 0;
};
