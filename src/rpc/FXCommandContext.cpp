#include "FXCommandContext.h"

#include "base/PlatformIdentity.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex gMutex;
QString gTempFolder;
std::atomic<bool> gOffsetSet = false;
std::atomic<int> gOffset = 0;
} // namespace

QString FXCommandContext::TempFolder() {
    std::lock_guard lock(gMutex);
    return gTempFolder;
}

void FXCommandContext::SetTempFolder(const QString& folder) {
    std::lock_guard lock(gMutex);
    gTempFolder = folder;
}

// Read for every row of a queue list, by several threads at once: once settled, a plain load.
int FXCommandContext::GMTOffset() {
    if (!gOffsetSet.load(std::memory_order_acquire)) {
        std::lock_guard lock(gMutex);
        if (!gOffsetSet.load(std::memory_order_relaxed)) {
            gOffset.store(static_cast<int>(PlatformIdentity::CalculateGMTOffset()), std::memory_order_relaxed);
            gOffsetSet.store(true, std::memory_order_release);
        }
    }
    return gOffset.load(std::memory_order_relaxed);
}

void FXCommandContext::SetGMTOffset(int seconds) {
    std::lock_guard lock(gMutex);
    gOffset.store(seconds, std::memory_order_relaxed);
    gOffsetSet.store(true, std::memory_order_release);
}
