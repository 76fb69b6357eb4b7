/*
 * Translates contact fields between the client's names and the server's, in both directions
 * through FXContactHelper and the session's map. ToArray translates first and then wraps each
 * field in a struct; FromArray unwraps the structs into a map and translates that at the end. A
 * null result from the helper is taken as a missing map and raised through NoMap.
 */
#include "FXServerContactFields.h"

#include "model/LeadingNumber.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactHelper.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Dictionary.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

namespace {
[[noreturn]] void NoMap() {
    throw NilObjectException(QStringLiteral(
        "The server address book has not been read in this session, so its field names are unknown"));
}
} // namespace

void FXServerContactFields::RequireMap(const QString& session) {
    // An empty set of fields is enough to ask: the answer is null only for want of a map, and the
    // translation itself is dropped.
    if (!FXContactHelper::ServerContactToClientContact(session, std::make_shared<QVariantMap>()))
        NoMap();
}

std::shared_ptr<XMLRPC_Array> FXServerContactFields::ToArray(const QString& session,
                                                             const FXContact& contact) {
    // A contact without a dictionary counts as one without fields, so the helper always gets a
    // map.
    const auto fields = contact.GetDictionary() ? contact.GetDictionary() : std::make_shared<QVariantMap>();
    const std::shared_ptr<QVariantMap> server =
        FXContactHelper::ClientContactToServerContact(session, fields);
    if (!server)
        NoMap();
    auto array = std::make_shared<XMLRPC_Array>();
    for (auto it = server->cbegin(); it != server->cend(); ++it) {
        array->Append(std::make_shared<XMLRPC_Dictionary>(std::initializer_list<XMLRPC_Dictionary::Member>{
            {QStringLiteral("Name"), std::make_shared<XMLRPC_String>(it.key())},
            {QStringLiteral("Value"), std::make_shared<XMLRPC_Binary>(it.value().toString().toUtf8())}}));
        platform::Yield();
    }
    return array;
}

std::shared_ptr<QVariantMap> FXServerContactFields::FromArray(const QString& session,
                                                              const XMLRPC_Array* fields) {
    auto server = std::make_shared<QVariantMap>();
    // A null array reads as an empty one, but the translation below still runs and raises when the
    // map is missing.
    for (int i = 0; fields && i < fields->Count(); ++i) {
        // The cast gives null for an element of another type, which ends the whole read; no
        // partial result is returned.
        const auto element = std::dynamic_pointer_cast<XMLRPC_Dictionary>(fields->Item(i));
        if (!element)
            throw IllegalCastException(QStringLiteral("Field %1 of the entry is no struct").arg(i));
        const QString name = element->Required<XMLRPC_String>(QStringLiteral("Name"))->Value();
        server->insert(name,
                       QString::fromUtf8(element->Required<XMLRPC_Binary>(QStringLiteral("Value"))->Value()));
        platform::Yield();
    }
    std::shared_ptr<QVariantMap> client = FXContactHelper::ServerContactToClientContact(session, server);
    if (!client)
        NoMap();
    return client;
}

int FXServerContactFields::ServerID(const FXContact& contact) {
    const QVariant id = contact.Value(QStringLiteral("UniqueServerID"));
    // An int is taken as it is; any other type goes through its text, which is empty for a missing
    // field.
    if (id.typeId() == QMetaType::Int)
        return id.toInt();
    return LeadingNumber::Integer(id.toString());
}
