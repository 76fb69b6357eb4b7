#pragma once

#include "platform/CredentialStore.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QString>

// Takes the session bus away from this process, so that no Secret Service answers, whatever the
// test run provides. Answers false when the process reached a Secret Service before (its
// connection stays), and the test cannot show a life without one.
inline bool WithoutSecretService() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName(QStringLiteral("unix:path=") +
                                                          TemporaryHome::Path() + QStringLiteral("/no-bus")));
    QString storeError;
    OnWorker([&] {
        platform::CredentialStore::Find(QStringLiteral("probe.test"), QStringLiteral("nobody"), &storeError);
    });
    return !storeError.isEmpty();
}
