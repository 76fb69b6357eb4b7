#include "FXGetCoverPagesInfoCmd.h"

#include "FXReplyArray.h"
#include "base/ExceptionExtensions.h"
#include "model/FXServer.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

void FXGetCoverPagesInfoCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetCoverPagesInfo")),
                                       QStringLiteral("CmdGetCoverPagesInfoFailedMessage"));
        QList<std::shared_ptr<FXCoverPage>> pages;
        for (const auto& element : FXReplyArray::Structs(*reply, QStringLiteral("Profiles"))) {
            auto page = std::make_shared<FXCoverPage>();
            page->SetName(
                QString::fromUtf8(element->Required<XMLRPC_Binary>(QStringLiteral("Name"))->Value()));
            page->SetAttributes(element->Required<XMLRPC_Integer>(QStringLiteral("Attributes"))->Value());
            pages << page;
        }
        ServerRecord().CoverPages() = pages;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
