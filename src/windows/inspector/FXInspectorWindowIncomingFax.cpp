/*
 * Keeps the incoming fax to show, then brings up the panel for it.
 */
#include "FXInspectorWindow.h"

#include "model/fax/FXIncomingFax.h"

void FXInspectorWindow::SetIncomingFax(const std::shared_ptr<FXIncomingFax>& fax) {
    mIncomingFax = fax;
    ShowPanel(kIncomingFaxPanel);
}

void FXInspectorWindow::ConnectIncomingFaxHandlers() {}
