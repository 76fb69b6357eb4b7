#pragma once

#include <QList>
#include <QStringList>

#include <memory>

class FXAccount;

// The accounts' remembered passwords in the credential store, under the server's address and
// the user's name. Every call of the store waits for the desktop's keyring: workers only.
class FXAccountCredentials {
public:
    // What a save needs of one account's credentials. A save copies it on the UI thread and
    // works on the copy, so that the keyring's waits, during which the UI thread goes on, never
    // meet the account half changed.
    struct Entry {
        QString account;
        QString address;
        QString user;
        QString password;
        bool remember = false;
        QString formerAddress;
        QString formerUser;
    };
    static Entry Of(const FXAccount& account);

    // Stores the password of each entry that remembers one and removes the entries that none
    // remembers any more. An entry whose password the store refuses stops remembering it;
    // answers their account names. An entry whose address or user name changed takes its
    // password along to the new entry; the former entry goes unless another one remembers under
    // it.
    static QStringList Update(QList<Entry>& entries);
    // On the UI thread: gives the account what its entry's update changed, from copied (the
    // entry as it was copied) to updated, where the account has not changed since.
    static void Apply(const Entry& copied, const Entry& updated, FXAccount& account);
    // Gives an account that remembers its password but holds none the stored one. Answers
    // whether the account holds a password now.
    static bool Recall(FXAccount& account);
};
