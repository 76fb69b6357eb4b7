#pragma once

#include "platform/CredentialStore.h"
#include "support/OnWorker.h"

#include <QCoreApplication>
#include <QString>

// A password in the test session's keyring for the object's lifetime, under a user of this
// process only: the keyring is shared by the tests that run side by side. It is stored and
// removed on workers, as the program does.
class KeyringEntry {
public:
    KeyringEntry(const QString& host, const QString& password)
        : mHost(host), mUser(QStringLiteral("keyring%1").arg(QCoreApplication::applicationPid())) {
        mStored = OnWorker([&] { return platform::CredentialStore::Store(mHost, mUser, password, &mError); });
    }
    ~KeyringEntry() {
        OnWorker([&] { platform::CredentialStore::Remove(mHost, mUser, nullptr); });
    }
    KeyringEntry(const KeyringEntry&) = delete;
    KeyringEntry& operator=(const KeyringEntry&) = delete;

    const QString& User() const { return mUser; }
    bool Stored() const { return mStored; }
    const QString& Error() const { return mError; }

private:
    QString mHost;
    QString mUser;
    QString mError;
    bool mStored = false;
};
