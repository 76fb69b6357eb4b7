#pragma once

#include "rpc/xmlrpc/XMLRPC_Dictionary.h"
#include "rpc/xmlrpc/XMLRPC_Message.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class FXAccount;
class FXRPCClient;
class FXServer;
class FXSessionContext;
class FXUser;

// One request of an account to its fax server, run once and dropped. Every failed exchange
// becomes an FXCommandException: -18001 when no reply came, -18002 when the reply was not
// usable, otherwise the server's non-zero "result" with the command's localized failure text.
class FXCommand {
public:
    // The server's own result codes that the command base treats apart.
    static constexpr int32_t kBadLogin = -17002;
    static constexpr int32_t kNotLoggedIn = -17006;
    static constexpr int32_t kIncorrectPrivileges = -17023;
    // The command base's own numbers, outside the server's range.
    static constexpr int32_t kServerUnreachable = -18001;
    static constexpr int32_t kBadResponse = -18002;

    explicit FXCommand(std::shared_ptr<FXAccount> account);
    virtual ~FXCommand() = default;
    FXCommand(const FXCommand&) = delete;
    FXCommand& operator=(const FXCommand&) = delete;

    // Runs the command's work on the calling thread, with the session's transport and temporary
    // folder.
    void Run(const FXSessionContext& context);

    // The client's error code when no reply came, else the reply's "result"; 0 until sent.
    int32_t ErrorCode() const { return mErrorCode; }

protected:
    virtual void Execute() = 0;

    // The server's origin (its scheme, host and port), "/" and the uri, for the file channel.
    QString MakeURLFromURI(const QString& uri) const;
    // Sends the message and returns the reply struct when its "result" is 0; raises otherwise.
    std::shared_ptr<XMLRPC_Dictionary> SendRequest(const XMLRPC_Message& message, const QString& failureKey);
    // The same with the message made afresh for each attempt (XMLRPC_Client::SendMessage).
    std::shared_ptr<XMLRPC_Dictionary> SendRequest(const std::function<XMLRPC_Message()>& build,
                                                   const QString& failureKey);
    // The file channel's body of the url, with the session's stall limit.
    QByteArray Download(const QString& url) const;
    // A POST of content to the file channel's url, with the session's stall limit.
    void Upload(const QString& url, const QByteArray& content, const QString& contentType) const;
    // A message whose one parameter is the struct {"SessionID"} and the given members.
    XMLRPC_Message SessionMessage(const QString& methodName,
                                  const std::vector<XMLRPC_Dictionary::Member>& members = {}) const;

    // The session the command runs in; only while it runs.
    const FXSessionContext& Context() const;
    FXAccount& Account() const;
    // The account's records; NilObjectException when the account has none.
    FXServer& ServerRecord() const;
    FXUser& UserRecord() const;
    std::shared_ptr<FXAccount> AccountPtr() const { return mAccount; }

private:
    // SendRequest's work, whose failures SendRequest records as its own.
    std::shared_ptr<XMLRPC_Dictionary> Exchange(const std::function<void(FXRPCClient&)>& send,
                                                const QString& failureKey);
    [[noreturn]] void RaiseNoReply(const FXRPCClient& client);
    [[noreturn]] void RaiseResult(const QString& failureKey);

    std::shared_ptr<FXAccount> mAccount;
    const FXSessionContext* mContext = nullptr;
    int32_t mErrorCode = 0;
};
