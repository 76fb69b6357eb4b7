/*
 * Requests the user names and replaces the server record's list with them. The new list is built
 * aside and assigned whole, so an element without a Name throws while the old list is still
 * intact.
 */
#include "FXGetRegisteredUsersListCmd.h"

#include "FXReplyArray.h"
#include "base/ExceptionExtensions.h"
#include "model/FXServer.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"

void FXGetRegisteredUsersListCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetRegisteredUsersList")),
                                       QStringLiteral("CmdGetRegisteredUsersListFailedMessage"));
        // A reply without Users is no error: the names from an earlier run stay.
        if (!reply->Value(QStringLiteral("Users")))
            return;
        QStringList users;
        for (const auto& element : FXReplyArray::Structs(*reply, QStringLiteral("Users")))
            users << QString::fromUtf8(element->Required<XMLRPC_Binary>(QStringLiteral("Name"))->Value());
        ServerRecord().Users() = users;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
