#include "FXGetMySettingsCmd.h"

#include "FXLineUse.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

void FXGetMySettingsCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetMySettings")),
                                       QStringLiteral("CmdGetMySettingsFailedMessage"));
        const XMLRPC_Dictionary& r = *reply;
        auto user = [this] {
            return &UserRecord();
        };
        auto text = [&r](const char* name) {
            return QString::fromUtf8(r.Required<XMLRPC_Binary>(QLatin1String(name))->Value());
        };
        auto flag = [&r](const char* name) {
            return r.Required<XMLRPC_Boolean>(QLatin1String(name))->Value();
        };
        auto optionalFlag = [&r, &flag](const char* name) {
            return r.HasKey(QLatin1String(name)) && flag(name);
        };
        // Member by member, each stored at once: a missing member leaves the ones before it stored.
        user()->SetAlias(text("Alias"));
        user()->SetDefaultGroup(text("DefaultGroup"));
        user()->SetEmailForwardingAddress(text("EmailForwardAddress"));
        user()->SetDDI(flag("DDI"));
        user()->SetDDINumber(text("DDINumber"));
        user()->SetPrinting(flag("UserPrinting"));
        user()->SetEmailForwarding(flag("EmailForwarding"));
        user()->SetEmailAddress(text("EmailAddress"));
        user()->SetWebClientEnabled(optionalFlag("WebClient"));
        user()->SetClientABExists(optionalFlag("ClientABExists"));
        user()->SetLineUse(
            FXLineUse::NumberFromMask(r.Required<XMLRPC_Integer>(QStringLiteral("LineUse"))->Value()));
        user()->SetPhoneCardInfo(text("PhoneCardInfo"));
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXGetMySettingsCmd.Execute"));
    }
}
