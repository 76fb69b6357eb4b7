/*
 * Supplies the request with the user's name as UTF-8 bytes; sending it and storing the flags are
 * inherited.
 */
#include "FXGetUserPrivilegesCmd.h"

#include "model/FXAccount.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"

XMLRPC_Message FXGetUserPrivilegesCmd::Request() const {
    const FXUser* user = &UserRecord();
    return SessionMessage(QStringLiteral("cmdGetUserPrivileges"),
                          {{QStringLiteral("User"), std::make_shared<XMLRPC_Binary>(user->Name().toUtf8())}});
}
