/*
 * Keeps the outgoing fax to show and brings up its panel; applying stores nothing and always
 * succeeds.
 */
#include "FXInspectorWindow.h"

#include "model/fax/FXOutgoingFax.h"

void FXInspectorWindow::SetOutgoingFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    mOutgoingFax = fax;
    ShowPanel(kOutgoingFaxPanel);
}

bool FXInspectorWindow::ApplyOutgoingFaxChanges() {
    return true;
}

void FXInspectorWindow::ConnectOutgoingFaxHandlers() {}
