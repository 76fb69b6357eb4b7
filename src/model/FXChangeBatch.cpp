#include "FXChangeBatch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Batches {
    int depth = 0;
    std::vector<std::pair<const void*, std::function<void()>>> work;
};

// Notices are delivered on the thread that sends them or on the UI thread: each has its own.
Batches& Current() {
    thread_local Batches batches;
    return batches;
}

} // namespace

FXChangeBatch::FXChangeBatch() {
    ++Current().depth;
}

FXChangeBatch::~FXChangeBatch() {
    Batches& batches = Current();
    if (batches.depth > 1) {
        --batches.depth;
        return;
    }
    // Still open while the work runs, so that work which defers more joins this end.
    while (!batches.work.empty()) {
        std::function<void()> work = std::move(batches.work.front().second);
        batches.work.erase(batches.work.begin());
        work();
    }
    batches.depth = 0;
}

bool FXChangeBatch::Open() {
    return Current().depth > 0;
}

void FXChangeBatch::AtEnd(const void* owner, std::function<void()> work) {
    if (!Open())
        return work();
    Current().work.emplace_back(owner, std::move(work));
}

void FXChangeBatch::Cancel(const void* owner) {
    auto& work = Current().work;
    work.erase(
        std::remove_if(work.begin(), work.end(), [owner](const auto& each) { return each.first == owner; }),
        work.end());
}
