#pragma once

#include <QList>

#include <memory>

class FXAccount;

// The application's account list as model, protocol and window code reach it: the accounts,
// and adding one that is then saved with the others. The program installs its own; until then,
// and in tests that install none, there are no accounts and none can be added.
class FXAccountRegistry {
public:
    static FXAccountRegistry& Current();
    // None goes back to the built-in registry.
    static void SetCurrent(FXAccountRegistry* registry);

    virtual ~FXAccountRegistry() = default;

    // In list order; read again before each step of a walk over them.
    virtual QList<std::shared_ptr<FXAccount>> Accounts() const;
    // Appends the account (the notice "AccountAdded") and saves the accounts file. The built-in
    // registry raises NilObjectException.
    virtual void AddAccount(const std::shared_ptr<FXAccount>& account);
    // Takes the account out of the list (the notice "AccountRemoved") and saves the accounts
    // file. The built-in registry raises NilObjectException.
    virtual void RemoveAccount(const std::shared_ptr<FXAccount>& account);
    // After the user changed a listed account's settings (its notifications among them): saves
    // the accounts file. The built-in registry does nothing.
    virtual void AccountChanged(const std::shared_ptr<FXAccount>&) {}
};
