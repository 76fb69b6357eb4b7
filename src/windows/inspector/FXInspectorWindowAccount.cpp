/*
 * Remembers the account, brings up its panel and answers an apply with true at once.
 */
#include "FXInspectorWindow.h"

#include "model/FXAccount.h"

void FXInspectorWindow::SetAccount(const std::shared_ptr<FXAccount>& account) {
    mAccount = account;
    ShowPanel(kAccountPanel);
}

bool FXInspectorWindow::ApplyAccountChanges() {
    return true;
}

void FXInspectorWindow::ConnectAccountHandlers() {}
