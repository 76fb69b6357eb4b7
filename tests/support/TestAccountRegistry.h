#pragma once

#include "model/FXAccountRegistry.h"

#include <QList>

#include <memory>

// The application's account list as a test holds it: the test fills accounts, AddAccount
// appends to it and RemoveAccount takes out of it. The fixture hands it to what reads it.
class TestAccountRegistry : public FXAccountRegistry {
public:
    QList<std::shared_ptr<FXAccount>> Accounts() const override { return accounts; }
    void AddAccount(const std::shared_ptr<FXAccount>& account) override { accounts << account; }
    void RemoveAccount(const std::shared_ptr<FXAccount>& account) override { accounts.removeOne(account); }

    QList<std::shared_ptr<FXAccount>> accounts;
};
