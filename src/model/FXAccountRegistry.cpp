/*
 * Default bodies for a registry: a walk over the accounts ends at once, while adding or removing
 * throws, so no account vanishes unnoticed.
 */
#include "FXAccountRegistry.h"

#include "platform/PlatformExceptions.h"

QList<std::shared_ptr<FXAccount>> FXAccountRegistry::Accounts() const {
    return {};
}

void FXAccountRegistry::AddAccount(const std::shared_ptr<FXAccount>&) {
    throw NilObjectException(QStringLiteral("No account registry is installed"));
}

void FXAccountRegistry::RemoveAccount(const std::shared_ptr<FXAccount>&) {
    throw NilObjectException(QStringLiteral("No account registry is installed"));
}
