#pragma once

#include <QHash>
#include <QString>

#include <exception>
#include <optional>

class FXAccount;

// The accounts whose user name or password their server refused. None is polled again, lest a
// server that locks an account after failed logins lock its user out, until the accounts file
// is read again (which makes new account objects) or the keyring's entry of the account changes.
// The poll's worker reads a copy; the UI thread changes the original between cycles.
class FXRefusedLogins {
public:
    // Whether the failure is the server's refusal of the login.
    static bool IsRefusal(const std::exception_ptr& failure);
    // On a worker: the keyring's entry of the account now; none without one, or without a
    // keyring that answers.
    static std::optional<QString> KeyringEntry(const FXAccount& account);

    bool Holds(const FXAccount* account) const { return mEntries.contains(account); }
    // On a worker, for an account that Holds: true while the keyring's entry is the one the
    // account had when refused. One that changed becomes the account's password.
    bool StillRefused(FXAccount& account) const;

    // entry: the keyring's entry of the account when its login was refused.
    void Add(const FXAccount* account, const std::optional<QString>& entry) {
        mEntries.insert(account, entry);
    }
    void Remove(const FXAccount* account) { mEntries.remove(account); }
    void Clear() { mEntries.clear(); }

private:
    QHash<const FXAccount*, std::optional<QString>> mEntries;
};
