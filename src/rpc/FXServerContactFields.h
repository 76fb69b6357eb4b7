#pragma once

#include "rpc/xmlrpc/XMLRPC_Array.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class FXContact;

// The field arrays of the server address book requests ("Fields", "OldFields", "NewFields"):
// one struct per field, "Name" the server's column name (string), "Value" the value as text
// (base64). The names are translated through the session's field-name map, which the download
// of the server address book fills; without it nothing can be sent or read, so both directions
// raise NilObjectException before a request goes out or a contact changes.
class FXServerContactFields {
public:
    static std::shared_ptr<XMLRPC_Array> ToArray(const QString& session, const FXContact& contact);
    // The client's fields of a reply's array; a later element of one name wins.
    static std::shared_ptr<QVariantMap> FromArray(const QString& session, const XMLRPC_Array* fields);
    // Refused before a request when the session has no map.
    static void RequireMap(const QString& session);
    // The contact's "UniqueServerID" as the requests' "ID"; 0 when it has none.
    static int ServerID(const FXContact& contact);
};
