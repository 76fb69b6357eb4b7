#include "FXClientAccountRegistry.h"

#include "App.h"
#include "FXNotifier.h"

QList<std::shared_ptr<FXAccount>> FXClientAccountRegistry::Accounts() const {
    QList<std::shared_ptr<FXAccount>> accounts;
    for (int index = 0; index < mApp.AccountCount(); ++index)
        accounts << mApp.Account(index);
    return accounts;
}

void FXClientAccountRegistry::AddAccount(const std::shared_ptr<FXAccount>& account) {
    mApp.AppendAccount(account);
    mApp.SaveAccounts();
    FXNotifier::CheckSetup(true);
}

void FXClientAccountRegistry::RemoveAccount(const std::shared_ptr<FXAccount>& account) {
    mApp.RemoveAccount(account);
    mApp.SaveAccounts();
    FXNotifier::CheckSetup(true);
}

void FXClientAccountRegistry::AccountChanged(const std::shared_ptr<FXAccount>&) {
    mApp.SaveAccounts();
    FXNotifier::CheckSetup(true);
}
