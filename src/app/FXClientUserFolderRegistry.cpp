/*
 * Forwards to the session, which owns the folders, so no second list here can go stale, and
 * follows changes to the user folders with a save.
 */
#include "FXClientUserFolderRegistry.h"

#include "FXClientSession.h"

QString FXClientUserFolderRegistry::UserFaxesFolder() const {
    return mSession.UserFaxesFolder();
}

QList<std::shared_ptr<FXLocalIncomingFolder>> FXClientUserFolderRegistry::UserFolders() const {
    QList<std::shared_ptr<FXLocalIncomingFolder>> folders;
    for (int i = 0; i < mSession.UserFolderCount(); ++i)
        folders << mSession.UserFolder(i);
    return folders;
}

void FXClientUserFolderRegistry::AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mSession.AppendUserFolder(folder);
    // Must follow the append: the save writes the session's list as it stands, and nothing before
    // the session has its user folders file.
    mSession.SaveUserFolders();
}

std::shared_ptr<FXPendingFaxesFolder> FXClientUserFolderRegistry::PendingFaxesFolder() const {
    return mSession.PendingFaxesFolder();
}

void FXClientUserFolderRegistry::RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mSession.RemoveUserFolder(folder);
    // Not reached for an unlisted folder, since the removal throws OutOfBoundsException.
    mSession.SaveUserFolders();
}

std::shared_ptr<FXSentFaxesFolder> FXClientUserFolderRegistry::SentFaxesFolder() const {
    return mSession.SentFaxesFolder();
}

void FXClientUserFolderRegistry::UserFolderChanged(const std::shared_ptr<FXLocalIncomingFolder>&) {
    // The whole list is written, whichever folder changed.
    mSession.SaveUserFolders();
}
