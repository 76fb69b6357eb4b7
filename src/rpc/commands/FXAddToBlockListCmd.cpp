#include "FXAddToBlockListCmd.h"

#include "base/ExceptionExtensions.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"

FXAddToBlockListCmd::FXAddToBlockListCmd(std::shared_ptr<FXAccount> account, QString name, QString faxNumber)
    : FXCommand(std::move(account)), mName(std::move(name)), mFaxNumber(std::move(faxNumber)) {}

void FXAddToBlockListCmd::Execute() {
    try {
        SendRequest(SessionMessage(
                        QStringLiteral("cmdAddToBlockList"),
                        {{QStringLiteral("Name"), std::make_shared<XMLRPC_Binary>(mName.toUtf8())},
                         {QStringLiteral("Number"), std::make_shared<XMLRPC_Binary>(mFaxNumber.toUtf8())}}),
                    QStringLiteral("CmdAddToBlockListFailedMessage"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
