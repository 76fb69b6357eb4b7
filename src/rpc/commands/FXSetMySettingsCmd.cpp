#include "FXSetMySettingsCmd.h"

#include "FXLineUse.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

void FXSetMySettingsCmd::Execute() {
    try {
        const FXUser* user = &UserRecord();
        auto text = [](const QString& value) {
            return std::make_shared<XMLRPC_Binary>(value.toUtf8());
        };
        auto flag = [](bool value) {
            return std::make_shared<XMLRPC_Boolean>(value);
        };
        const auto message =
            SessionMessage(QStringLiteral("cmdSetMySettings"),
                           {{QStringLiteral("Alias"), text(user->Alias())},
                            {QStringLiteral("DefaultGroup"), text(user->DefaultGroup())},
                            {QStringLiteral("EmailForwardAddress"), text(user->EmailForwardingAddress())},
                            {QStringLiteral("DDI"), flag(user->DDI())},
                            {QStringLiteral("DDINumber"), text(user->DDINumber())},
                            {QStringLiteral("UserPrinting"), flag(user->Printing())},
                            {QStringLiteral("EmailForwarding"), flag(user->EmailForwarding())},
                            {QStringLiteral("EmailAddress"), text(user->EmailAddress())},
                            {QStringLiteral("LineUse"),
                             std::make_shared<XMLRPC_Integer>(FXLineUse::MaskFromNumber(user->LineUse()))},
                            {QStringLiteral("PhoneCardInfo"), text(user->PhoneCardInfo())}});
        SendRequest(message, QStringLiteral("CmdSetMySettingsFailedMessage"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
