#include "FXInspectorFolderPane.h"

#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"

#include <QLineEdit>

void FXInspectorFolderPane::SetFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mFolder = folder;
    Show();
    Control<QLineEdit>("FolderNameField")->setText(folder->Name());
}

bool FXInspectorFolderPane::ApplyFolderChanges() {
    // Stored as typed, empty or taken alike.
    mFolder->SetName(Control<QLineEdit>("FolderNameField")->text());
    // On disk at once: a crash before the quit's save would lose the rename.
    mSession.UserFolders().UserFolderChanged(mFolder);
    return true;
}
