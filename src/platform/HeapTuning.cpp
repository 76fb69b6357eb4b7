#include "HeapTuning.h"

#include <malloc.h>

namespace platform {

namespace {
constexpr int kKeptFreeBytes = 128 * 1024 * 1024;
// The most glibc takes from the heap instead of mapping apart on 64-bit systems.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
} // namespace

void HeapTuning::Apply() {
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
}

} // namespace platform
