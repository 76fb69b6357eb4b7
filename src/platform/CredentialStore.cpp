// glib's headers name struct members "signals", which Qt's keywords would rewrite.
#include <libsecret/secret.h>

#include "CredentialStore.h"

#include "PlatformExceptions.h"
#include "RunLockReleaser.h"
#include "UiThread.h"

namespace platform {

namespace {

// The schema's name and both attributes take part in matching, so changing any of them would leave
// entries already stored unfound. The null name ends the attribute list. Being static, the schema
// outlives every call that is given its address.
const SecretSchema* Schema() {
    static const SecretSchema schema = {"org.norvane.Fax.Password",
                                        SECRET_SCHEMA_NONE,
                                        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// Takes the error over: answers false and fills the reason when there was one.
bool Succeeded(GError* failure, QString* error) {
    if (!failure)
        return true;
    if (error)
        *error = QString::fromUtf8(failure->message);
    // The message belongs to the error, so it is copied before this frees both.
    g_error_free(failure);
    return false;
}

// The Secret Service may take as long as the desktop's keyring needs to answer, unlock prompt
// included: never on the UI thread, and never with the run lock held.
void RefuseUiThread(const char* what) {
    if (UiThread::IsCurrent())
        throw WrongThreadException(QStringLiteral("%1 on the UI thread").arg(QLatin1String(what)));
}

} // namespace

std::optional<QString> CredentialStore::Find(const QString& service, const QString& account, QString* error) {
    RefuseUiThread("CredentialStore::Find");
    GError* failure = nullptr;
    RunLockReleaser released;
    gchar* password =
        secret_password_lookup_sync(Schema(), nullptr, &failure, "service", service.toUtf8().constData(),
                                    "account", account.toUtf8().constData(), nullptr);
    // None has two causes: a failure, which fills error, and a null password without one, which
    // means no entry and leaves error as it was. Only error tells them apart, so the caller passes
    // it in empty.
    if (!Succeeded(failure, error) || !password)
        return std::nullopt;
    // The buffer is this call's to release: it is copied first, then handed to libsecret's own
    // free, which also wipes it.
    const QString result = QString::fromUtf8(password);
    secret_password_free(password);
    return result;
}

bool CredentialStore::Store(const QString& service, const QString& account, const QString& password,
                            QString* error) {
    RefuseUiThread("CredentialStore::Store");
    GError* failure = nullptr;
    RunLockReleaser released;
    // One arg call fills both places in a single pass, so an account named a%2 stays as it is;
    // chained calls would put the service into it. The label is for display, and lookups go by the
    // attributes.
    const QByteArray label = QStringLiteral("Norvane Fax: %1 on %2").arg(account, service).toUtf8();
    // The toUtf8 temporaries live until the end of this statement, which is long enough because
    // the call is synchronous.
    secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.constData(), password.toUtf8().constData(), nullptr,
        &failure, "service", service.toUtf8().constData(), "account", account.toUtf8().constData(), nullptr);
    return Succeeded(failure, error);
}

bool CredentialStore::Remove(const QString& service, const QString& account, QString* error) {
    RefuseUiThread("CredentialStore::Remove");
    GError* failure = nullptr;
    RunLockReleaser released;
    // Its own result is false for no match as well as for an error, so only failure is judged:
    // removing an absent entry succeeds.
    secret_password_clear_sync(Schema(), nullptr, &failure, "service", service.toUtf8().constData(),
                               "account", account.toUtf8().constData(), nullptr);
    return Succeeded(failure, error);
}

} // namespace platform
