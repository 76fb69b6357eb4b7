/*
 * Makes the built-in registry refuse changes: adding, removing or reporting a changed folder
 * raises NilObjectException whatever is passed, so that a session without its own registry does
 * not silently lose the change.
 */
#include "FXUserFolderRegistry.h"

#include "platform/PlatformExceptions.h"

void FXUserFolderRegistry::AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>&) {
    throw NilObjectException(QStringLiteral("No user folder registry is installed"));
}

void FXUserFolderRegistry::RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>&) {
    throw NilObjectException(QStringLiteral("No user folder registry is installed"));
}

void FXUserFolderRegistry::UserFolderChanged(const std::shared_ptr<FXLocalIncomingFolder>&) {
    throw NilObjectException(QStringLiteral("No user folder registry is installed"));
}
