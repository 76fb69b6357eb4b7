#include "FXGetAllGroupsCmd.h"

#include "FXReplyArray.h"
#include "base/ExceptionExtensions.h"
#include "model/FXServer.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"

QList<std::shared_ptr<FXUserGroup>> FXGetAllGroupsCmd::ParseGroups(const XMLRPC_Dictionary& reply) {
    QList<std::shared_ptr<FXUserGroup>> groups;
    if (!reply.Value(QStringLiteral("Groups")))
        return groups;
    for (const auto& element : FXReplyArray::Structs(reply, QStringLiteral("Groups"))) {
        auto group = std::make_shared<FXUserGroup>();
        group->SetName(QString::fromUtf8(element->Required<XMLRPC_Binary>(QStringLiteral("Name"))->Value()));
        groups << group;
    }
    return groups;
}

void FXGetAllGroupsCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGroupList")),
                                       QStringLiteral("CmdGroupListFailedMessage"));
        ServerRecord().Groups() = ParseGroups(*reply);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
