#include "FXCommandContext.h"

#include <mutex>

namespace {
std::mutex gMutex;
QString gTempFolder;
} // namespace

QString FXCommandContext::TempFolder() {
    std::lock_guard lock(gMutex);
    return gTempFolder;
}

void FXCommandContext::SetTempFolder(const QString& folder) {
    std::lock_guard lock(gMutex);
    gTempFolder = folder;
}
