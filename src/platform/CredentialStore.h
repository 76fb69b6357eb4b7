#pragma once

#include <QString>

#include <optional>

namespace platform {

// Passwords in the desktop's Secret Service, one entry per service (a server's host) and
// account (a user name). Nothing is ever kept anywhere else: without a Secret Service every
// call fails and says why. The calls wait for the keyring, for as long as it takes: they run on
// a worker, and refuse the UI thread (WrongThreadException).
class CredentialStore {
public:
    // The stored password, or none when there is no entry. When no store answered, error says
    // why (it stays empty otherwise).
    static std::optional<QString> Find(const QString& service, const QString& account, QString* error);
    // Adds the entry or replaces its password.
    static bool Store(const QString& service, const QString& account, const QString& password,
                      QString* error);
    // True when no entry is left, whether there was one or not.
    static bool Remove(const QString& service, const QString& account, QString* error);
};

} // namespace platform
