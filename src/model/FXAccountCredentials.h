#pragma once

#include <QList>
#include <QStringList>

#include <memory>

class FXAccount;

// The accounts' remembered passwords in the credential store, under the server's address and
// the user's name. Every call waits for the desktop's keyring: workers only.
class FXAccountCredentials {
public:
    // Stores the password of each account that remembers one and removes the entries that no
    // account remembers any more. An account whose password the store refuses stops remembering
    // it; answers their names. An account whose server address or user name changed takes its
    // password along to the new entry; the former entry goes unless another account remembers
    // under it.
    static QStringList Update(const QList<std::shared_ptr<FXAccount>>& accounts);
    // Gives an account that remembers its password but holds none the stored one. Answers
    // whether the account holds a password now.
    static bool Recall(FXAccount& account);
};
