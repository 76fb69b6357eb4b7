#include "FXClientUserFolderRegistry.h"

#include "App.h"

QString FXClientUserFolderRegistry::UserFaxesFolder() const {
    return mApp.UserFaxesFolder();
}

void FXClientUserFolderRegistry::RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mApp.RemoveUserFolder(folder);
    mApp.SaveUserFolders();
}
