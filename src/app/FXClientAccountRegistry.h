#pragma once

#include "model/FXAccountRegistry.h"

class FXClientSession;

// The client's account list as the registry: the session's accounts, and adding one that
// is saved with the others in the accounts file. Each change brings the notifier in line.
class FXClientAccountRegistry : public FXAccountRegistry {
public:
    explicit FXClientAccountRegistry(FXClientSession& session) : mSession(session) {}

    QList<std::shared_ptr<FXAccount>> Accounts() const override;
    void AddAccount(const std::shared_ptr<FXAccount>& account) override;
    void RemoveAccount(const std::shared_ptr<FXAccount>& account) override;
    void AccountChanged(const std::shared_ptr<FXAccount>& account) override;

private:
    FXClientSession& mSession;
};
