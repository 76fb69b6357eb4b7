#include "FXUserFolderRegistry.h"

#include "platform/PlatformExceptions.h"

#include <atomic>

namespace {
std::atomic<FXUserFolderRegistry*> gCurrent = nullptr;
} // namespace

FXUserFolderRegistry& FXUserFolderRegistry::Current() {
    static FXUserFolderRegistry none;
    FXUserFolderRegistry* registry = gCurrent.load();
    return registry ? *registry : none;
}

void FXUserFolderRegistry::SetCurrent(FXUserFolderRegistry* registry) {
    gCurrent.store(registry);
}

void FXUserFolderRegistry::AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>&) {
    throw NilObjectException(QStringLiteral("No user folder registry is installed"));
}

void FXUserFolderRegistry::RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>&) {
    throw NilObjectException(QStringLiteral("No user folder registry is installed"));
}
