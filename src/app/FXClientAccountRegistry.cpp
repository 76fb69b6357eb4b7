/*
 * Passes account changes to the session, then saves the accounts and has the notifier's setup
 * checked, in that order.
 */
#include "FXClientAccountRegistry.h"

#include "FXClientSession.h"
#include "FXNotifier.h"

QList<std::shared_ptr<FXAccount>> FXClientAccountRegistry::Accounts() const {
    return mSession.Accounts();
}

void FXClientAccountRegistry::AddAccount(const std::shared_ptr<FXAccount>& account) {
    mSession.AppendAccount(account);
    mSession.SaveAccounts();
    FXNotifier::CheckSetup(mSession, true);
}

void FXClientAccountRegistry::RemoveAccount(const std::shared_ptr<FXAccount>& account) {
    mSession.RemoveAccount(account);
    mSession.SaveAccounts();
    FXNotifier::CheckSetup(mSession, true);
}

// Which account changed does not matter here: the save is not told of a single account.
void FXClientAccountRegistry::AccountChanged(const std::shared_ptr<FXAccount>&) {
    mSession.SaveAccounts();
    FXNotifier::CheckSetup(mSession, true);
}
