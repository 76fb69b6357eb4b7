#include "FXClientUserFolderRegistry.h"

#include "App.h"

QString FXClientUserFolderRegistry::UserFaxesFolder() const {
    return mApp.UserFaxesFolder();
}

QList<std::shared_ptr<FXLocalIncomingFolder>> FXClientUserFolderRegistry::UserFolders() const {
    QList<std::shared_ptr<FXLocalIncomingFolder>> folders;
    for (int i = 0; i < mApp.UserFolderCount(); ++i)
        folders << mApp.UserFolder(i);
    return folders;
}

void FXClientUserFolderRegistry::AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mApp.AppendUserFolder(folder);
    mApp.SaveUserFolders();
}

std::shared_ptr<FXPendingFaxesFolder> FXClientUserFolderRegistry::PendingFaxesFolder() const {
    return mApp.PendingFaxesFolder();
}

void FXClientUserFolderRegistry::RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mApp.RemoveUserFolder(folder);
    mApp.SaveUserFolders();
}

std::shared_ptr<FXSentFaxesFolder> FXClientUserFolderRegistry::SentFaxesFolder() const {
    return mApp.SentFaxesFolder();
}

void FXClientUserFolderRegistry::UserFolderChanged(const std::shared_ptr<FXLocalIncomingFolder>&) {
    mApp.SaveUserFolders();
}
