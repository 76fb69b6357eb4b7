/*
 * Opens a session in one exchange: the request describes the client, the reply brings the session
 * ID, a compatibility code and the facts about the server. Execute looks at the code first. A
 * refusal ends the new session with a nested logout and throws a localized message; otherwise
 * ReadServer collects the facts and StoreServer writes them to the account's server record. The
 * session ID is stored in the account on both paths.
 */
#include "FXGetSessionCmd.h"

#include "FXLogoutCmd.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <algorithm>

namespace {
// The server ends idle sessions after no fewer minutes than this.
constexpr int kLeastInactivityMinutes = 2;

std::shared_ptr<XMLRPC_Integer> Int(int value) {
    return std::make_shared<XMLRPC_Integer>(value);
}
} // namespace

void FXGetSessionCmd::Execute() {
    try {
        // The client and its version are tested before the message is built, so an incomplete
        // account fails without a request being sent.
        const std::shared_ptr<FXClient> client = Account().Client();
        if (!client)
            throw NilObjectException(QStringLiteral("The account has no client record"));
        const std::shared_ptr<const FXVersion> version = client->Version();
        if (!version)
            throw NilObjectException(QStringLiteral("The client record has no version"));
        // Built directly and not through SessionMessage, as the other commands do it: the session
        // is what this request asks for.
        XMLRPC_Message message(QStringLiteral("cmdGetSession"));
        message.AddParam_Dictionary({
            {QStringLiteral("Type"), Int(client->Type())},
            {QStringLiteral("API"), std::make_shared<XMLRPC_String>(client->APIVersion())},
            {QStringLiteral("Platform"), Int(client->Platform())},
            {QStringLiteral("PlatformVersion"), std::make_shared<XMLRPC_String>(client->PlatformVersion())},
            {QStringLiteral("MajorRevision"), Int(version->MajorNumber)},
            {QStringLiteral("MinorRevision"), Int(version->MinorNumber)},
            {QStringLiteral("BugRevision"), Int(version->RevisionNumber)},
            {QStringLiteral("BuildType"), Int(version->PrereleaseType)},
            {QStringLiteral("MicroRevision"), Int(version->PrereleaseNumber)},
        });
        const auto reply = SendRequest(message, QStringLiteral("CmdGetSessionFailedMessage"));
        // These two members are read ahead of the rest because a refusal needs no others; a
        // refusing reply may lack the server's facts and still be reported as a refusal.
        const QString session = reply->Required<XMLRPC_String>(QStringLiteral("SessionID"))->Value();
        const int compatibility = reply->Required<XMLRPC_Integer>(QStringLiteral("Compatibility"))->Value();
        // Only these two codes refuse the client. Any other value is accepted and ends up in the
        // server record.
        if (compatibility == kClientTooNew || compatibility == kClientTooOld) {
            // Must precede the logout, whose message is made for the account's current session.
            // The server record is left as it was on this path.
            Account().SetSessionID(session);
            CloseRefusedSession();
            throw FXCommandException(AppServices::LocalizedString(
                compatibility == kClientTooNew ? QStringLiteral("CmdGetSessionClientTooNew")
                                               : QStringLiteral("CmdGetSessionClientTooOld")));
        }
        // Read whole before anything is stored: a reply that lacks a member changes nothing.
        const ServerFacts facts = ReadServer(*reply, compatibility);
        // From here on nothing more is read from the reply; what follows only stores.
        Account().SetSessionID(session);
        StoreServer(facts);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Static, so it cannot reach the account: it either returns a complete set of facts or throws
// before anything is written. The two inactivity members are the only ones that may be missing,
// and their optionals then stay empty.
FXGetSessionCmd::ServerFacts FXGetSessionCmd::ReadServer(const XMLRPC_Dictionary& reply, int compatibility) {
    auto number = [&reply](const char* name) {
        return reply.Required<XMLRPC_Integer>(QLatin1String(name))->Value();
    };
    ServerFacts facts;
    facts.version.MajorNumber = number("MajorRevision");
    facts.version.MinorNumber = number("MinorRevision");
    facts.version.RevisionNumber = number("BugRevision");
    facts.version.PrereleaseType = number("BuildType");
    facts.version.PrereleaseNumber = number("MicroRevision");
    facts.api = reply.Required<XMLRPC_String>(QStringLiteral("API"))->Value();
    facts.name = QString::fromUtf8(reply.Required<XMLRPC_Binary>(QStringLiteral("Name"))->Value());
    facts.platform = number("Platform");
    facts.platformVersion = reply.Required<XMLRPC_String>(QStringLiteral("PlatformVersion"))->Value();
    facts.compatibility = compatibility;
    if (reply.HasKey(QStringLiteral("InactivityLimitEnabled")))
        facts.inactivityLimitEnabled =
            reply.Required<XMLRPC_Boolean>(QStringLiteral("InactivityLimitEnabled"))->Value();
    // A limit below the least is raised to it: 0 or 1 becomes 2, while 30 stays 30.
    if (reply.HasKey(QStringLiteral("InactivityLimitMinutes")))
        facts.inactivityLimitMinutes = std::max(kLeastInactivityMinutes, number("InactivityLimitMinutes"));
    return facts;
}

void FXGetSessionCmd::StoreServer(const ServerFacts& facts) {
    FXServer& server = *Account().Server();
    server.SetVersion(facts.version);
    server.SetAPIVersion(facts.api);
    server.SetName(facts.name);
    server.SetPlatform(facts.platform);
    server.SetPlatformVersion(facts.platformVersion);
    server.SetCompatibility(facts.compatibility);
    // The test asks whether the reply held the member, not whether it was true, so a false is
    // stored too. An empty optional leaves the record's earlier value in place.
    if (facts.inactivityLimitEnabled)
        server.SetInactivityLimitEnabled(*facts.inactivityLimitEnabled);
    if (facts.inactivityLimitMinutes)
        server.SetInactivityLimitMinutes(*facts.inactivityLimitMinutes);
}

// Runs the logout on the same account and in this command's context. Only a RuntimeException is
// logged and dropped; an exception of another type would leave here and take the place of the
// refusal in Execute.
void FXGetSessionCmd::CloseRefusedSession() {
    try {
        FXLogoutCmd(AccountPtr()).Run(Context());
    } catch (const RuntimeException& error) {
        // The refusal is what the user must hear of; a session left open expires on the server.
        AppServices::Log(QStringLiteral("Could not close the refused session: ") + error.Message());
    }
}
