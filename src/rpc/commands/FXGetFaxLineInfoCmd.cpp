#include "FXGetFaxLineInfoCmd.h"

#include "FXReplyArray.h"
#include "base/ExceptionExtensions.h"
#include "model/FXServer.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"

void FXGetFaxLineInfoCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetFaxLineInfo")),
                                       QStringLiteral("CmdGetFaxLineInfoFailedMessage"));
        QList<std::shared_ptr<FXFaxLine>> lines;
        for (const auto& element : FXReplyArray::Structs(*reply, QStringLiteral("FaxLines"))) {
            auto line = std::make_shared<FXFaxLine>();
            // Names are UTF-8, as every other server text the client shows.
            line->SetName(
                QString::fromUtf8(element->Required<XMLRPC_Binary>(QStringLiteral("Name"))->Value()));
            line->SetIncomingEnabled(element->Required<XMLRPC_Boolean>(QStringLiteral("InEnabled"))->Value());
            line->SetOutgoingEnabled(
                element->Required<XMLRPC_Boolean>(QStringLiteral("OutEnabled"))->Value());
            lines << line;
        }
        ServerRecord().FaxLines() = lines;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
