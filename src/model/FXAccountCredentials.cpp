#include "FXAccountCredentials.h"

#include "FXAccount.h"
#include "base/AppServices.h"
#include "platform/CredentialStore.h"

#include <algorithm>
#include <atomic>

namespace {

// Without a credential store passwords are asked for at login; the log says so once a run.
void CredentialStoreFailed(const QString& reason) {
    static std::atomic<bool> logged = false;
    if (!logged.exchange(true))
        AppServices::Log(QStringLiteral("No credential store answers, passwords are not remembered: ") +
                         reason);
}

} // namespace

FXAccountCredentials::Entry FXAccountCredentials::Of(const FXAccount& account) {
    return {account.Name(),
            account.Server()->Address(),
            account.User()->Name(),
            account.User()->Password(),
            account.RememberPassword(),
            account.FormerCredentialAddress(),
            account.FormerCredentialUser()};
}

QStringList FXAccountCredentials::Update(QList<Entry>& entries) {
    auto remembersUnder = [&entries](const QString& service, const QString& name) {
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& other) {
            return other.remember && other.address == service && other.user == name;
        });
    };
    // A password not yet read back since the program started is only in the former entry.
    QList<Entry*> moved;
    for (Entry& entry : entries) {
        if (entry.formerAddress.isEmpty())
            continue;
        if (entry.formerAddress == entry.address && entry.formerUser == entry.user) {
            entry.formerAddress.clear();
            entry.formerUser.clear();
            continue;
        }
        moved << &entry;
        if (entry.remember && entry.password.isEmpty()) {
            QString error;
            entry.password = platform::CredentialStore::Find(entry.formerAddress, entry.formerUser, &error)
                                 .value_or(QString());
            if (!error.isEmpty())
                CredentialStoreFailed(error);
        }
    }
    QStringList notKept;
    for (Entry& entry : entries) {
        QString error;
        if (entry.remember) {
            if (!entry.password.isEmpty() &&
                !platform::CredentialStore::Store(entry.address, entry.user, entry.password, &error)) {
                CredentialStoreFailed(error);
                // The file never holds it, so the next login has to ask for it.
                entry.remember = false;
                notKept << entry.account;
            }
            continue;
        }
        // The entry is shared by every account of that server and user; it goes only when none
        // of them remembers its password.
        if (!remembersUnder(entry.address, entry.user) &&
            !platform::CredentialStore::Remove(entry.address, entry.user, &error))
            CredentialStoreFailed(error);
    }
    // Only now, with the password stored under its new name.
    for (Entry* entry : std::as_const(moved)) {
        const QString formerService = entry->formerAddress;
        const QString formerName = entry->formerUser;
        entry->formerAddress.clear();
        entry->formerUser.clear();
        QString error;
        if (!remembersUnder(formerService, formerName) &&
            !platform::CredentialStore::Remove(formerService, formerName, &error))
            CredentialStoreFailed(error);
    }
    return notKept;
}

void FXAccountCredentials::Apply(const Entry& copied, const Entry& updated, FXAccount& account) {
    FXUser& user = *account.User();
    // Each outcome stands on what the account held when copied; one the user changed since
    // is left to the save that the change asks for.
    const bool sameKey = account.Server()->Address() == copied.address && user.Name() == copied.user;
    const bool unchanged =
        sameKey && user.Password() == copied.password && account.RememberPassword() == copied.remember;
    if (copied.remember && !updated.remember && unchanged)
        account.SetRememberPassword(false);
    if (updated.password != copied.password && user.Password().isEmpty())
        user.SetPassword(updated.password);
    // Where the password moved to is where it lives now, also for a key the user changed again.
    if (updated.formerAddress.isEmpty() && !copied.formerAddress.isEmpty() &&
        account.FormerCredentialAddress() == copied.formerAddress &&
        account.FormerCredentialUser() == copied.formerUser) {
        if (sameKey)
            account.SetFormerCredentials({}, {});
        else
            account.SetFormerCredentials(copied.address, copied.user);
    }
}

bool FXAccountCredentials::Recall(FXAccount& account) {
    FXUser& user = *account.User();
    if (account.RememberPassword() && user.Password().isEmpty()) {
        QString error;
        user.SetPassword(platform::CredentialStore::Find(account.Server()->Address(), user.Name(), &error)
                             .value_or(QString()));
        if (!error.isEmpty())
            CredentialStoreFailed(error);
    }
    return !user.Password().isEmpty();
}
