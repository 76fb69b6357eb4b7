#pragma once

#include "XMLRPC_Message.h"

#include "platform/HttpTransfer.h"

#include <functional>

// Sends one XML-RPC request and reports the outcome through its hooks: ResponseReceived with
// the result, or Error with a code (501 no reply, 500 no usable reply, else the server's fault
// code) and a text. A reply that carries no value raises NilObjectException to the caller. A
// subclass keeps what it needs.
//
// Repeats: a request that only reads is posted again, for up to the retry window, while no
// reply comes: after a refused or dropped connection, or an attempt that could not send it. A
// request that changes something is posted again only when it provably never reached the
// server, so it never runs twice there. Once sent, a request of either kind waits for its reply
// to the end of the window: a server slow to answer (a long queue list on a busy machine) is not
// asked anew, which would only have it start the same work over beside the first.
class XMLRPC_Client {
public:
    struct Timing {
        int plainAttemptMs = 5000;
        int secureAttemptMs = 20000;
        int windowMs = 30000;
        int pauseMs = 5000;
    };

    XMLRPC_Client() = default;
    virtual ~XMLRPC_Client() = default;

    std::optional<QStringConverter::Encoding> Encoding() const { return mEncoding; }
    void SetEncoding(std::optional<QStringConverter::Encoding> encoding) { mEncoding = encoding; }
    bool Secure() const { return mSecure; }
    void SetSecure(bool secure) { mSecure = secure; }
    // The endpoint without scheme: host, ":", port and the path.
    QString Server() const { return mServer; }
    void SetServer(const QString& server) { mServer = server; }
    void SetTiming(const Timing& timing) { mTiming = timing; }

    // Blocks a worker until the exchange is over; a cancelled one raises CancelledException.
    // Errors other than the
    // reported ones (a hook that raises) reach the caller.
    void SendMessage(const XMLRPC_Message& message);
    // The same with a message made afresh for each attempt, for parameters that count from
    // the moment the request is posted.
    void SendMessage(const std::function<XMLRPC_Message()>& build);

    // False once the last SendMessage failed with no attempt that may have reached the server.
    bool RequestMaybeSent() const { return mRequestMaybeSent; }

    // Whether the method only reads, and may so be repeated: "cmdGet..." and "cmdGroupList",
    // but for the queue updates.
    static bool OnlyReads(const QString& methodName);

protected:
    virtual void Error(int32_t code, const QString& message);
    // A fault whose code was read: the server's answer, not a failed exchange. Goes to Error.
    virtual void FaultReceived(int32_t code, const QString& message);
    virtual void ResponseReceived(const QString& methodName, const XMLRPC_ValuePtr& result);
    virtual void SendingMessage(const XMLRPC_Message& message);
    virtual void SendComplete(const XMLRPC_Message& message);
    // The "User-Agent" header; an empty text sends DefaultUserAgent.
    virtual QString UserAgent();

private:
    // SendMessage's work; rebuild, when given, makes the message of each attempt after the first.
    void Exchange(XMLRPC_Message message, const std::function<XMLRPC_Message()>& rebuild);
    platform::HttpTransfer::Result Attempt(const XMLRPC_Message& message, const QByteArray& body,
                                           qint64 elapsedMs);
    void ReportReply(const XMLRPC_Message& message, const platform::HttpTransfer::Result& result);
    static QString DefaultUserAgent();

    std::optional<QStringConverter::Encoding> mEncoding;
    bool mSecure = false;
    bool mRequestMaybeSent = true;
    QString mServer;
    Timing mTiming;
};
