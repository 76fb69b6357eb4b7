#pragma once

#include "platform/CredentialStore.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Takes the session bus away from this process while it lives, so that no Secret Service
// answers, whatever the test run provides; at its end the bus address is as before, for the
// programs that later tests start. Taken() is false when the process reached a Secret Service
// before (its connection stays), and the test cannot show a life without one.
class NoSecretService {
public:
    NoSecretService() : mWasSet(qEnvironmentVariableIsSet(kVariable)), mPrevious(qgetenv(kVariable)) {
        qputenv(kVariable, QFile::encodeName(QStringLiteral("unix:path=") + TemporaryHome::Path() +
                                             QStringLiteral("/no-bus")));
        QString storeError;
        OnWorker([&] {
            platform::CredentialStore::Find(QStringLiteral("probe.test"), QStringLiteral("nobody"),
                                            &storeError);
        });
        mTaken = !storeError.isEmpty();
    }
    ~NoSecretService() {
        if (mWasSet)
            qputenv(kVariable, mPrevious);
        else
            qunsetenv(kVariable);
    }
    NoSecretService(const NoSecretService&) = delete;
    NoSecretService& operator=(const NoSecretService&) = delete;

    bool Taken() const { return mTaken; }

private:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    bool mWasSet;
    QByteArray mPrevious;
    bool mTaken = false;
};
