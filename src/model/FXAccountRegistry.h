#pragma once

#include <QList>

#include <memory>

class FXAccount;

// The application's account list as model, protocol and window code reach it through the
// session: the accounts, and adding one that is then saved with the others. The program hands
// its own to the session context; this built-in one, for a session without, has no accounts
// and takes none.
class FXAccountRegistry {
public:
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
