/*
 * Sends the settings request for the current session and copies the reply into the account's user
 * record in two passes. Small reader lambdas first pull the members into locals, then the setters
 * write those locals to the record. A required member that is missing throws during the first
 * pass, and the catch block hands every exception to Cascade.
 */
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
        // Text members travel as binary values that hold UTF-8 bytes, hence the decoding here.
        auto text = [&r](const char* name) {
            return QString::fromUtf8(r.Required<XMLRPC_Binary>(QLatin1String(name))->Value());
        };
        auto flag = [&r](const char* name) {
            return r.Required<XMLRPC_Boolean>(QLatin1String(name))->Value();
        };
        // The key is tested first because flag alone would fail the whole command on a missing
        // member. An absent member reads as false, and that false is stored below over an earlier
        // true.
        auto optionalFlag = [&r, &flag](const char* name) {
            return r.HasKey(QLatin1String(name)) && flag(name);
        };
        // Every member is read before the first is stored: a reply that lacks one changes nothing.
        const QString alias = text("Alias");
        const QString defaultGroup = text("DefaultGroup");
        const QString forwardAddress = text("EmailForwardAddress");
        const bool ddi = flag("DDI");
        const QString ddiNumber = text("DDINumber");
        const bool printing = flag("UserPrinting");
        const bool forwarding = flag("EmailForwarding");
        const QString emailAddress = text("EmailAddress");
        const bool webClient = optionalFlag("WebClient");
        const bool addressBookExists = optionalFlag("ClientABExists");
        const int lineUse =
            FXLineUse::NumberFromMask(r.Required<XMLRPC_Integer>(QStringLiteral("LineUse"))->Value());
        const QString phoneCard = text("PhoneCardInfo");
        FXUser& user = UserRecord();
        user.SetAlias(alias);
        user.SetDefaultGroup(defaultGroup);
        user.SetEmailForwardingAddress(forwardAddress);
        user.SetDDI(ddi);
        user.SetDDINumber(ddiNumber);
        user.SetPrinting(printing);
        user.SetEmailForwarding(forwarding);
        user.SetEmailAddress(emailAddress);
        user.SetWebClientEnabled(webClient);
        user.SetClientABExists(addressBookExists);
        user.SetLineUse(lineUse);
        user.SetPhoneCardInfo(phoneCard);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
