#include "FXClientAccountRegistry.h"

#include "App.h"

QList<std::shared_ptr<FXAccount>> FXClientAccountRegistry::Accounts() const {
    QList<std::shared_ptr<FXAccount>> accounts;
    for (int index = 0; index < mApp.AccountCount(); ++index)
        accounts << mApp.Account(index);
    return accounts;
}

void FXClientAccountRegistry::AddAccount(const std::shared_ptr<FXAccount>& account) {
    mApp.AppendAccount(account);
    mApp.SaveAccounts();
}

void FXClientAccountRegistry::RemoveAccount(const std::shared_ptr<FXAccount>& account) {
    mApp.RemoveAccount(account);
    mApp.SaveAccounts();
}
