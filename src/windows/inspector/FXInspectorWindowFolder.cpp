#include "FXInspectorWindow.h"

#include "model/fax/FXLocalIncomingFolder.h"

void FXInspectorWindow::SetFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mFolder = folder;
    ShowPanel(kFolderPanel);
}

bool FXInspectorWindow::ApplyFolderChanges() {
    return true;
}

void FXInspectorWindow::ConnectFolderHandlers() {}
