#include "FXInspectorWindow.h"

#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"

#include <QLineEdit>

void FXInspectorWindow::SetFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mFolder = folder;
    ShowPanel(kFolderPanel);
    Control<QLineEdit>(QStringLiteral("FolderNameField"))->setText(folder->Name());
}

bool FXInspectorWindow::ApplyFolderChanges() {
    // Stored as typed, empty or taken alike.
    mFolder->SetName(Control<QLineEdit>(QStringLiteral("FolderNameField"))->text());
    // On disk at once: a crash before the quit's save would lose the rename.
    FXSessionContext::Current().UserFolders().UserFolderChanged(mFolder);
    return true;
}
