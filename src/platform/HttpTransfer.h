#pragma once

#include "CancelToken.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// One synchronous HTTP or HTTPS exchange on libcurl, with certificate and host checks on and
// no redirects followed. It runs on workers only: on the UI thread it raises
// WrongThreadException, so a window can never freeze on the network. The run lock is handed
// over for the transfer, and the transfer ends early with CancelledException when the cancel
// token of the work (CancelToken::Current when it was made) is cancelled. Replies in any
// encoding libcurl decodes (gzip among them) are decoded.
//
// Certificates are checked against libcurl's bundle of authorities, or against the PEM file
// that the environment variable SSL_CERT_FILE names when it is set, as OpenSSL's own tools
// take it: for a private authority, and for the tests' own.
class HttpTransfer {
public:
    static constexpr const char* kAuthoritiesVariable = "SSL_CERT_FILE";
    // curl's process-wide set-up, once, for every transfer of the program (mail too): its
    // global set-up is not safe to run twice at once.
    static void InitializeCurl();

    enum class Failure {
        None,
        Refused,        // nothing was sent
        NotResolved,    // nothing was sent
        ConnectTimeout, // nothing was sent
        Timeout,        // the request went out; no complete reply in time
        Stalled,        // no byte moved either way for the stall limit
        Dropped,        // the request went out; the connection closed without a reply
        TooLarge,       // the reply passed the size limit
        Security,       // certificate or TLS failure
        Other,
    };

    struct Result {
        Failure failure = Failure::None;
        int status = 0;
        QByteArray body;
        // The reply's Content-Type header as it came, empty when it had none.
        QString contentType;
        // curl's description of the failure, for the log.
        QString error;

        bool Ok() const { return failure == Failure::None; }
        // False only when the request provably never reached the server.
        bool MaybeSent() const;
    };

    // The largest reply body taken unless a transfer sets its own, counted decoded.
    static constexpr qint64 kDefaultMaxBodySize = 256LL * 1024 * 1024;

    HttpTransfer();

    void SetUserAgent(const QString& userAgent) { mUserAgent = userAgent; }
    void AddHeader(const QString& name, const QString& value) { mHeaders.append({name, value}); }
    // Time allowed to connect, in milliseconds.
    void SetConnectTimeout(int ms) { mConnectTimeoutMs = ms; }
    // The whole exchange's limit in milliseconds; 0 for none.
    void SetTimeout(int ms) { mTimeoutMs = ms; }
    // A transfer in which no byte moves for this long, from its start or from its last byte
    // received or taken by the peer, fails as Stalled; 0 for no such limit.
    void SetStallLimit(int ms) { mStallLimitMs = ms; }
    void SetMaxBodySize(qint64 bytes) { mMaxBodySize = bytes; }
    void SetCancelToken(const CancelToken& token) { mToken = token; }

    Result Get(const QString& url);
    Result Post(const QString& url, const QByteArray& body, const QString& contentType);

    // Waits ms milliseconds by the same rules as a transfer: off the UI thread, with the run
    // lock handed over, ended early by the work's cancel token.
    static void Pause(int ms);

private:
    Result Perform(const QString& url, const QByteArray* body, const QString& contentType);

    QString mUserAgent;
    QList<QPair<QString, QString>> mHeaders;
    int mConnectTimeoutMs = 5000;
    int mTimeoutMs = 30000;
    int mStallLimitMs = 0;
    qint64 mMaxBodySize = kDefaultMaxBodySize;
    CancelToken mToken = CancelToken::Current();
};

} // namespace platform
