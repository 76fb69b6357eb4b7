#pragma once

#include <QList>

#include <memory>

class FXAccount;

// What the new-account window needs of the application's account list: the accounts, and
// adding one that is then saved with the others. The application's own list answers unless
// another registry is installed (tests install their own).
class FXAccountRegistry {
public:
    static FXAccountRegistry& Current();
    static void SetCurrent(FXAccountRegistry* registry);

    virtual ~FXAccountRegistry() = default;

    virtual QList<std::shared_ptr<FXAccount>> Accounts() const;
    // Appends the account (the notice "AccountAdded") and saves the accounts file.
    virtual void AddAccount(const std::shared_ptr<FXAccount>& account);
};
