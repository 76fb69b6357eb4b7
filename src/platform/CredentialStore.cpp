// glib's headers name struct members "signals", which Qt's keywords would rewrite.
#include <libsecret/secret.h>

#include "CredentialStore.h"

namespace platform {

namespace {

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
    g_error_free(failure);
    return false;
}

} // namespace

std::optional<QString> CredentialStore::Find(const QString& service, const QString& account, QString* error) {
    GError* failure = nullptr;
    gchar* password =
        secret_password_lookup_sync(Schema(), nullptr, &failure, "service", service.toUtf8().constData(),
                                    "account", account.toUtf8().constData(), nullptr);
    if (!Succeeded(failure, error) || !password)
        return std::nullopt;
    const QString result = QString::fromUtf8(password);
    secret_password_free(password);
    return result;
}

bool CredentialStore::Store(const QString& service, const QString& account, const QString& password,
                            QString* error) {
    GError* failure = nullptr;
    const QByteArray label = QStringLiteral("Norvane Fax: %1 on %2").arg(account, service).toUtf8();
    secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.constData(), password.toUtf8().constData(), nullptr,
        &failure, "service", service.toUtf8().constData(), "account", account.toUtf8().constData(), nullptr);
    return Succeeded(failure, error);
}

bool CredentialStore::Remove(const QString& service, const QString& account, QString* error) {
    GError* failure = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &failure, "service", service.toUtf8().constData(),
                               "account", account.toUtf8().constData(), nullptr);
    return Succeeded(failure, error);
}

} // namespace platform
