#pragma once

#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/fax/FXIncomingQueue.h"
#include "rpc/FXAccountRequests.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/browser/FXBrowserWindow.h"

#include "WindowSettle.h"
#include "support/FaxServerSimulator.h"
#include "support/OnWorker.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <memory>

// The simulator's user "demo", logged in as the session's one account.
inline void LogInDemo(const std::shared_ptr<FXAccount>& account, const FaxServerSimulator& simulator,
                      TestAccountRegistry& registry, TestSession& session) {
    account->Server()->SetAddress(simulator.Host());
    account->Server()->SetPort(simulator.Port());
    account->User()->SetName(QStringLiteral("demo"));
    account->User()->SetPassword(QStringLiteral("demo"));
    account->SetParentIsApplication(true);
    registry.accounts << account;
    session.SetAccounts(&registry);
    OnWorker([&] { FXAccountRequests(account).RequestSession(); });
    OnWorker([&] { FXAccountRequests(account).Login(); });
}

// The main window on show with the account's incoming queue selected, settled.
inline void ShowIncomingQueue(FXBrowserWindow& window, FXAccount& account) {
    window.resize(1100, 800);
    window.show();
    FXListBox* folders = window.FolderList();
    folders->SetExpanded(folders->Rows()->RowOf(&account), true);
    folders->SetListIndex(folders->Rows()->RowOf(account.IncomingQueue().get()));
    Settle(window);
}
