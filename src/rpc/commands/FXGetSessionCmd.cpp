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
        const std::shared_ptr<FXClient> client = Account().Client();
        if (!client)
            throw NilObjectException(QStringLiteral("The account has no client record"));
        const std::shared_ptr<const FXVersion> version = client->Version();
        if (!version)
            throw NilObjectException(QStringLiteral("The client record has no version"));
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
        Account().SetSessionID(reply->Required<XMLRPC_String>(QStringLiteral("SessionID"))->Value());
        const int compatibility = reply->Required<XMLRPC_Integer>(QStringLiteral("Compatibility"))->Value();
        if (compatibility == kClientTooNew || compatibility == kClientTooOld) {
            CloseRefusedSession();
            throw FXCommandException(AppServices::LocalizedString(
                compatibility == kClientTooNew ? QStringLiteral("CmdGetSessionClientTooNew")
                                               : QStringLiteral("CmdGetSessionClientTooOld")));
        }
        StoreServer(*reply, compatibility);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXGetSessionCmd.Execute"));
    }
}

void FXGetSessionCmd::StoreServer(const XMLRPC_Dictionary& reply, int compatibility) {
    FXServer& server = *Account().Server();
    FXVersion version;
    auto number = [&reply](const char* name) {
        return reply.Required<XMLRPC_Integer>(QLatin1String(name))->Value();
    };
    // Stored member by member: what was read before a missing member stays stored.
    version.MajorNumber = number("MajorRevision");
    server.SetVersion(version);
    version.MinorNumber = number("MinorRevision");
    server.SetVersion(version);
    version.RevisionNumber = number("BugRevision");
    server.SetVersion(version);
    version.PrereleaseType = number("BuildType");
    server.SetVersion(version);
    version.PrereleaseNumber = number("MicroRevision");
    server.SetVersion(version);
    server.SetAPIVersion(reply.Required<XMLRPC_String>(QStringLiteral("API"))->Value());
    server.SetName(QString::fromUtf8(reply.Required<XMLRPC_Binary>(QStringLiteral("Name"))->Value()));
    server.SetPlatform(number("Platform"));
    server.SetPlatformVersion(reply.Required<XMLRPC_String>(QStringLiteral("PlatformVersion"))->Value());
    server.SetCompatibility(compatibility);
    if (reply.HasKey(QStringLiteral("InactivityLimitEnabled")))
        server.SetInactivityLimitEnabled(
            reply.Required<XMLRPC_Boolean>(QStringLiteral("InactivityLimitEnabled"))->Value());
    if (reply.HasKey(QStringLiteral("InactivityLimitMinutes")))
        server.SetInactivityLimitMinutes(std::max(kLeastInactivityMinutes, number("InactivityLimitMinutes")));
}

void FXGetSessionCmd::CloseRefusedSession() {
    try {
        FXLogoutCmd(AccountPtr()).Run();
    } catch (const RuntimeException& error) {
        // The refusal is what the user must hear of; a session left open expires on the server.
        AppServices::Log(QStringLiteral("Could not close the refused session: ") + error.Message());
    }
}
