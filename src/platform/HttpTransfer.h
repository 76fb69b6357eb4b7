#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>

namespace platform {

// One synchronous HTTP or HTTPS exchange on libcurl, with certificate and host checks on and
// no redirects followed. The wait never stalls the program: on a worker thread the run lock
// is handed over for the transfer; on the UI thread curl runs on a helper thread while a
// nested event loop keeps windows painting and holds back user input.
class HttpTransfer {
public:
    enum class Failure {
        None,
        Refused,        // nothing was sent
        NotResolved,    // nothing was sent
        ConnectTimeout, // nothing was sent
        Timeout,        // the request went out; no complete reply in time
        Dropped,        // the request went out; the connection closed without a reply
        Cancelled,
        Security, // certificate or TLS failure
        Other,
    };

    struct Result {
        Failure failure = Failure::None;
        int status = 0;
        QByteArray body;
        // curl's description of the failure, for the log.
        QString error;

        bool Ok() const { return failure == Failure::None; }
        // False only when the request provably never reached the server.
        bool MaybeSent() const;
    };

    HttpTransfer();

    void SetUserAgent(const QString& userAgent) { mUserAgent = userAgent; }
    void AddHeader(const QString& name, const QString& value) { mHeaders.append({name, value}); }
    // Time allowed to connect and the whole exchange's limit, both in milliseconds.
    void SetConnectTimeout(int ms) { mConnectTimeoutMs = ms; }
    void SetTimeout(int ms) { mTimeoutMs = ms; }

    Result Get(const QString& url);
    Result Post(const QString& url, const QByteArray& body, const QString& contentType);

    // Ends a running transfer soon with Failure::Cancelled; callable from any thread.
    void Cancel() { mCancelled = true; }

    // Waits ms milliseconds by the same rule as a transfer.
    static void Pause(int ms);
    // Runs work, which blocks and touches no model object, by the transfer's wait rule.
    static void WaitFor(const std::function<void()>& work);

private:
    Result Perform(const QString& url, const QByteArray* body, const QString& contentType);

    QString mUserAgent;
    QList<QPair<QString, QString>> mHeaders;
    int mConnectTimeoutMs = 5000;
    int mTimeoutMs = 30000;
    std::atomic<bool> mCancelled = false;
};

} // namespace platform
