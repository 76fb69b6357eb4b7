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

int FXCommandContext::GMTOffset() {
    if (!gOffsetSet.exchange(true))
        gOffset = static_cast<int>(PlatformIdentity::CalculateGMTOffset());
    return gOffset;
}

void FXCommandContext::SetGMTOffset(int seconds) {
    gOffset = seconds;
    gOffsetSet = true;
}
