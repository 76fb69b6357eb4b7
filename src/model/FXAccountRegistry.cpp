#include "FXAccountRegistry.h"

#include "platform/PlatformExceptions.h"

#include <atomic>

namespace {
// Workers read the list while the UI thread installs and removes registries.
std::atomic<FXAccountRegistry*> gCurrent = nullptr;
} // namespace

FXAccountRegistry& FXAccountRegistry::Current() {
    static FXAccountRegistry none;
    FXAccountRegistry* registry = gCurrent.load();
    return registry ? *registry : none;
}

void FXAccountRegistry::SetCurrent(FXAccountRegistry* registry) {
    gCurrent.store(registry);
}

QList<std::shared_ptr<FXAccount>> FXAccountRegistry::Accounts() const {
    return {};
}

void FXAccountRegistry::AddAccount(const std::shared_ptr<FXAccount>&) {
    throw NilObjectException(QStringLiteral("No account registry is installed"));
}

void FXAccountRegistry::RemoveAccount(const std::shared_ptr<FXAccount>&) {
    throw NilObjectException(QStringLiteral("No account registry is installed"));
}
