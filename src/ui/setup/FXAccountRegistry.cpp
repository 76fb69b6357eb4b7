/*
 * Gives access to the account list through a current registry that can be replaced. Its methods
 * keep no accounts themselves but read and extend the App's list.
 */
#include "FXAccountRegistry.h"

#include "app/App.h"
#include "platform/PlatformExceptions.h"

namespace {
// Not owned: a registry set here must outlive its use. Null selects the built-in one.
FXAccountRegistry* gCurrent = nullptr;

App& Application() {
    App* app = App::Current();
    if (!app)
        throw NilObjectException(QStringLiteral("No application holds the accounts"));
    return *app;
}
} // namespace

FXAccountRegistry& FXAccountRegistry::Current() {
    static FXAccountRegistry application;
    return gCurrent ? *gCurrent : application;
}

void FXAccountRegistry::SetCurrent(FXAccountRegistry* registry) {
    gCurrent = registry;
}

QList<std::shared_ptr<FXAccount>> FXAccountRegistry::Accounts() const {
    App& app = Application();
    QList<std::shared_ptr<FXAccount>> accounts;
    for (int index = 0; index < app.AccountCount(); ++index)
        accounts << app.Account(index);
    return accounts;
}

void FXAccountRegistry::AddAccount(const std::shared_ptr<FXAccount>& account) {
    App& app = Application();
    app.AppendAccount(account);
    // Saved after appending, so the new account is included.
    app.SaveAccounts();
}
