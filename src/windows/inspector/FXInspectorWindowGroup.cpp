/*
 * Keeps the group to show and brings up its panel; applying stores nothing and always reports
 * success.
 */
#include "FXInspectorWindow.h"

#include "model/addressbook/FXContactGroup.h"

void FXInspectorWindow::SetGroup(const std::shared_ptr<FXContactGroup>& group) {
    mGroup = group;
    ShowPanel(kGroupPanel);
}

bool FXInspectorWindow::ApplyGroupChanges(bool /*warnDuplicate*/) {
    return true;
}

void FXInspectorWindow::ConnectGroupHandlers() {}
