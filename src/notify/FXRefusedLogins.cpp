#include "FXRefusedLogins.h"

#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "platform/CredentialStore.h"
#include "rpc/FXCommand.h"

bool FXRefusedLogins::IsRefusal(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const FXCommandException& error) {
        return error.ErrorNumber() == FXCommand::kBadLogin;
    } catch (...) {
        return false;
    }
}

std::optional<QString> FXRefusedLogins::KeyringEntry(const FXAccount& account) {
    QString error;
    const std::optional<QString> entry =
        platform::CredentialStore::Find(account.Server()->Address(), account.User()->Name(), &error);
    return error.isEmpty() ? entry : std::nullopt;
}

bool FXRefusedLogins::StillRefused(FXAccount& account) const {
    const std::optional<QString> entry = KeyringEntry(account);
    if (entry == mEntries.value(&account))
        return true;
    // Empty for an entry that went: the password is then looked for again.
    account.User()->SetPassword(entry.value_or(QString()));
    return false;
}
