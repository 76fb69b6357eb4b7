#include "FXCommand.h"

#include "FXFileChannel.h"
#include "FXRPCClient.h"
#include "FXSessionContext.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

namespace {
// The client's code for an exchange that got no reply within its retry window.
constexpr int32_t kClientNoReply = 501;
} // namespace

FXCommand::FXCommand(std::shared_ptr<FXAccount> account) : mAccount(std::move(account)) {}

void FXCommand::Run(const FXSessionContext& context) {
    try {
        mContext = &context;
        Execute();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

const FXSessionContext& FXCommand::Context() const {
    if (!mContext)
        throw NilObjectException(QStringLiteral("The command is not running"));
    return *mContext;
}

FXAccount& FXCommand::Account() const {
    if (!mAccount)
        throw NilObjectException(QStringLiteral("The command has no account"));
    return *mAccount;
}

FXServer& FXCommand::ServerRecord() const {
    const std::shared_ptr<FXServer> server = Account().Server();
    if (!server)
        throw NilObjectException(QStringLiteral("The account has no server"));
    return *server;
}

FXUser& FXCommand::UserRecord() const {
    const std::shared_ptr<FXUser> user = Account().User();
    if (!user)
        throw NilObjectException(QStringLiteral("The account has no user"));
    return *user;
}

QString FXCommand::MakeURLFromURI(const QString& uri) const {
    return ServerRecord().Origin() + QLatin1Char('/') + uri;
}

XMLRPC_Message FXCommand::SessionMessage(const QString& methodName,
                                         const std::vector<XMLRPC_Dictionary::Member>& members) const {
    std::vector<XMLRPC_Dictionary::Member> all{
        {QStringLiteral("SessionID"), std::make_shared<XMLRPC_String>(Account().SessionID())}};
    all.insert(all.end(), members.begin(), members.end());
    XMLRPC_Message message(methodName);
    message.AddParam_Dictionary(all);
    return message;
}

std::shared_ptr<XMLRPC_Dictionary> FXCommand::SendRequest(const XMLRPC_Message& message,
                                                          const QString& failureKey) {
    try {
        return Exchange([&message](FXRPCClient& client) { client.SendMessage(message); }, failureKey);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<XMLRPC_Dictionary> FXCommand::SendRequest(const std::function<XMLRPC_Message()>& build,
                                                          const QString& failureKey) {
    try {
        return Exchange([&build](FXRPCClient& client) { client.SendMessage(build); }, failureKey);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<XMLRPC_Dictionary> FXCommand::Exchange(const std::function<void(FXRPCClient&)>& send,
                                                       const QString& failureKey) {
    if (!mAccount)
        AppServices::Log(QStringLiteral("**SendRequest, Account is Nil"));
    // A new client for every request, so that nothing of an earlier one carries over.
    const std::unique_ptr<FXRPCClient> client = Context().NewClient(Account().Server().get());
    send(*client);
    const XMLRPC_ValuePtr response = client->LastResponse();
    if (!response)
        RaiseNoReply(*client);
    auto reply = std::dynamic_pointer_cast<XMLRPC_Dictionary>(response);
    if (!reply)
        throw IllegalCastException(
            QStringLiteral("The reply is a %1, not a struct").arg(response->DataType()));
    mErrorCode = reply->Required<XMLRPC_Integer>(QStringLiteral("result"))->Value();
    if (mErrorCode != 0)
        RaiseResult(failureKey);
    return reply;
}

QByteArray FXCommand::Download(const QString& url) const {
    return FXFileChannel::Download(url, Context().StallLimit());
}

void FXCommand::Upload(const QString& url, const QByteArray& content, const QString& contentType) const {
    FXFileChannel::Upload(url, content, contentType, Context().StallLimit());
}

void FXCommand::RaiseNoReply(const FXRPCClient& client) {
    const int32_t clientCode = client.LastErrorCode();
    const QString clientMessage = client.LastErrorMessage();
    const QString endpoint = client.Server();
    mErrorCode = clientCode;
    AppServices::Log(QStringLiteral("SendRequest errorCode=") + QString::number(clientCode));
    if (clientCode == kClientNoReply) {
        if (mAccount->Online())
            mAccount->SetOnline(false);
        AppServices::Log(QStringLiteral("Server unreachable (") + endpoint +
                         QStringLiteral(") for account (") + mAccount->Name() + QLatin1Char(')'));
    }
    if (clientCode == kClientNoReply && !client.RequestMaybeSent())
        throw FXUnsentCommandException(QString(), kServerUnreachable);
    if (clientCode == kClientNoReply)
        throw FXCommandException(QString(), kServerUnreachable);
    // What the server said (a fault's code and text) is all the user and the log have to go on.
    AppServices::Log(QStringLiteral("Unusable reply:"), clientMessage);
    const QString message = clientMessage.isEmpty()
                                ? QStringLiteral("Error %1").arg(clientCode)
                                : QStringLiteral("%1 (error %2)").arg(clientMessage).arg(clientCode);
    // A fault is the server's refusal: the caller may rely on it having done nothing.
    if (client.LastErrorWasFault())
        throw FXCommandFaultException(message, kBadResponse);
    throw FXCommandException(message, kBadResponse);
}

void FXCommand::RaiseResult(const QString& failureKey) {
    if (mErrorCode == kNotLoggedIn && mAccount->Online())
        mAccount->SetOnline(false);
    const std::shared_ptr<FXUser> user = mAccount->User();
    if (!user)
        AppServices::Log(QStringLiteral("**SendRequest, Account.User is Nil"));
    QString message;
    if (mErrorCode == kIncorrectPrivileges && user)
        message = AppServices::LocalizedString(QStringLiteral("ErrorIncorrectPrivilegesMessage"),
                                               {user->Alias(), user->Name()});
    else
        message = AppServices::LocalizedString(failureKey);
    throw FXCommandException(message, mErrorCode);
}
