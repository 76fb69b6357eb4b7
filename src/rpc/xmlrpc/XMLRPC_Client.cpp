#include "XMLRPC_Client.h"

#include "XMLRPC_ReplyReader.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using platform::HttpTransfer;

bool XMLRPC_Client::OnlyReads(const QString& methodName) {
    // The server answers a queue update with the changes since its last answer to the session
    // and moves its mark on: a second attempt would get none of what a lost reply held.
    if (methodName.endsWith(QLatin1String("QueueUpdates"), Qt::CaseInsensitive))
        return false;
    return methodName.startsWith(QLatin1String("cmdGet"), Qt::CaseInsensitive) ||
           methodName.compare(QLatin1String("cmdGroupList"), Qt::CaseInsensitive) == 0;
}

void XMLRPC_Client::SendMessage(const XMLRPC_Message& message) {
    try {
        Exchange(message, {});
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void XMLRPC_Client::SendMessage(const std::function<XMLRPC_Message()>& build) {
    try {
        Exchange(build(), build);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void XMLRPC_Client::Exchange(XMLRPC_Message message, const std::function<XMLRPC_Message()>& rebuild) {
    const bool onlyReads = OnlyReads(message.MethodName());
    QByteArray body = message.Serialize(mEncoding);
    QElapsedTimer clock;
    clock.start();
    HttpTransfer::Result result;
    mRequestMaybeSent = false;
    for (;;) {
        const qint64 began = clock.elapsed();
        result = Attempt(message, body, began);
        mRequestMaybeSent = mRequestMaybeSent || result.MaybeSent();
        // A reply of any status ends the attempts; so does a request that may have reached
        // the server, unless it only reads.
        if (result.Ok() && (!result.body.isEmpty() || result.status != 200))
            break;
        // A reply too large or a certificate refused stays so however often it is asked for; a
        // request that went out and timed out waited for its reply to the end of the window.
        if ((!onlyReads && result.MaybeSent()) || result.failure == HttpTransfer::Failure::Timeout ||
            result.failure == HttpTransfer::Failure::TooLarge ||
            result.failure == HttpTransfer::Failure::Security)
            break;
        if (clock.elapsed() > mTiming.windowMs)
            break;
        HttpTransfer::Pause(mTiming.pauseMs);
        if (rebuild) {
            message = rebuild();
            body = message.Serialize(mEncoding);
        }
    }
    ReportReply(message, result);
}

HttpTransfer::Result XMLRPC_Client::Attempt(const XMLRPC_Message& message, const QByteArray& body,
                                            qint64 elapsedMs) {
    SendingMessage(message);
    QString agent = UserAgent();
    if (agent.isEmpty())
        agent = DefaultUserAgent();
    const int attemptMs = mSecure ? mTiming.secureAttemptMs : mTiming.plainAttemptMs;
    HttpTransfer transfer;
    transfer.SetUserAgent(agent);
    transfer.SetConnectTimeout(attemptMs);
    // The request that went out waits for its reply to the end of the window.
    transfer.SetTimeout(std::max<int>(attemptMs, mTiming.windowMs - static_cast<int>(elapsedMs)));
    const QString scheme = mSecure ? QStringLiteral("https://") : QStringLiteral("http://");
    HttpTransfer::Result result = transfer.Post(scheme + mServer, body, QStringLiteral("text/xml"));
    SendComplete(message);
    return result;
}

void XMLRPC_Client::ReportReply(const XMLRPC_Message& message, const HttpTransfer::Result& result) {
    if (result.failure == HttpTransfer::Failure::TooLarge) {
        Error(500, QStringLiteral("The reply is larger than the client takes"));
        return;
    }
    if (!result.Ok() || (result.status == 200 && result.body.isEmpty())) {
        Error(501, {});
        return;
    }
    if (result.status != 200) {
        // An error page is never data.
        Error(500, QStringLiteral("HTTP status %1").arg(result.status));
        return;
    }
    XMLRPC_ReplyReader::Reply reply;
    try {
        reply = XMLRPC_ReplyReader(result.body).Read();
    } catch (const XMLReaderException& error) {
        Error(500, error.Message());
        return;
    }
    if (reply.isFault) {
        // A code that cannot be read leaves the reply unusable; the server's text still says why.
        if (reply.faultCode)
            FaultReceived(*reply.faultCode, reply.faultString);
        else
            Error(500, reply.faultString);
        return;
    }
    ResponseReceived(message.MethodName(), reply.result);
}

void XMLRPC_Client::Error(int32_t, const QString&) {}

void XMLRPC_Client::FaultReceived(int32_t code, const QString& message) {
    Error(code, message);
}

void XMLRPC_Client::ResponseReceived(const QString&, const XMLRPC_ValuePtr&) {}

void XMLRPC_Client::SendingMessage(const XMLRPC_Message&) {}

void XMLRPC_Client::SendComplete(const XMLRPC_Message&) {}

QString XMLRPC_Client::UserAgent() {
    return {};
}

QString XMLRPC_Client::DefaultUserAgent() {
    return QStringLiteral("XMLRPC_Client/1.1 (Qt %1; Linux; %2)")
        .arg(QLatin1String(qVersion()), QCoreApplication::applicationVersion());
}
