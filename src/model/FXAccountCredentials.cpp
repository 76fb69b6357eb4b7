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

QStringList FXAccountCredentials::Update(const QList<std::shared_ptr<FXAccount>>& accounts) {
    auto remembersUnder = [&accounts](const QString& service, const QString& name) {
        return std::any_of(accounts.begin(), accounts.end(), [&](const std::shared_ptr<FXAccount>& other) {
            return other->RememberPassword() && other->Server()->Address() == service &&
                   other->User()->Name() == name;
        });
    };
    // A password not yet read back since the program started is only in the former entry.
    QList<std::shared_ptr<FXAccount>> moved;
    for (const std::shared_ptr<FXAccount>& account : accounts) {
        const QString formerService = account->FormerCredentialAddress();
        const QString formerName = account->FormerCredentialUser();
        if (formerService.isEmpty())
            continue;
        if (formerService == account->Server()->Address() && formerName == account->User()->Name()) {
            account->SetFormerCredentials({}, {});
            continue;
        }
        moved << account;
        if (account->RememberPassword() && account->User()->Password().isEmpty()) {
            QString error;
            account->User()->SetPassword(
                platform::CredentialStore::Find(formerService, formerName, &error).value_or(QString()));
            if (!error.isEmpty())
                CredentialStoreFailed(error);
        }
    }
    QStringList notKept;
    for (const std::shared_ptr<FXAccount>& account : accounts) {
        const QString service = account->Server()->Address();
        const QString name = account->User()->Name();
        QString error;
        if (account->RememberPassword()) {
            const QString password = account->User()->Password();
            if (!password.isEmpty() && !platform::CredentialStore::Store(service, name, password, &error)) {
                CredentialStoreFailed(error);
                // The file never holds it, so the next login has to ask for it.
                account->SetRememberPassword(false);
                notKept << account->Name();
            }
            continue;
        }
        // The entry is shared by every account of that server and user; it goes only when none
        // of them remembers its password.
        if (!remembersUnder(service, name) && !platform::CredentialStore::Remove(service, name, &error))
            CredentialStoreFailed(error);
    }
    // Only now, with the password stored under its new name.
    for (const std::shared_ptr<FXAccount>& account : moved) {
        const QString formerService = account->FormerCredentialAddress();
        const QString formerName = account->FormerCredentialUser();
        account->SetFormerCredentials({}, {});
        QString error;
        if (!remembersUnder(formerService, formerName) &&
            !platform::CredentialStore::Remove(formerService, formerName, &error))
            CredentialStoreFailed(error);
    }
    return notKept;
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
