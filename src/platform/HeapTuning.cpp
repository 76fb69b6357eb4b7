#include "HeapTuning.h"

#include <malloc.h>

namespace platform {

namespace {
constexpr int kKeptFreeBytes = 128 * 1024 * 1024;
} // namespace

void HeapTuning::Apply() {
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

} // namespace platform
