#pragma once

#include "CancelToken.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// One message handed to a mail server over SMTP on libcurl, in TLS only: port 465 speaks TLS
// from the start ("smtps://"), any other port must offer STARTTLS, and a server that does not is
// left before a login or the message goes out. The certificate and the host name are checked
// against the same authorities as HttpTransfer's (SSL_CERT_FILE, else libcurl's bundle). The
// message is the caller's RFC 5322 text with CRLF line ends; libcurl does the dot-stuffing.
// It runs on workers only, with the run lock handed over, and ends early with
// CancelledException when the cancel token of the work is cancelled.
class SmtpMessage {
public:
    static constexpr int kImplicitTlsPort = 465;

    struct Result {
        // libcurl's code; 0 once the server accepted the message.
        int code = 0;
        QString error;
        bool Ok() const { return code == 0; }
    };

    SmtpMessage();

    void SetServer(const QString& host, int port) {
        mHost = host;
        mPort = port;
    }
    // A login is given only with a user name; it is sent inside TLS.
    void SetLogin(const QString& user, const QString& password) {
        mUser = user;
        mPassword = password;
    }
    void SetSender(const QString& address) { mSender = address; }
    void AddRecipient(const QString& address) { mRecipients << address; }
    void SetText(const QByteArray& text) { mText = text; }
    // The whole exchange's limit in milliseconds.
    void SetTimeout(int ms) { mTimeoutMs = ms; }
    void SetCancelToken(const CancelToken& token) { mToken = token; }

    // The server's address as libcurl is given it.
    QString Url() const;
    Result Send();

private:
    QString mHost;
    int mPort = 0;
    QString mUser;
    QString mPassword;
    QString mSender;
    QStringList mRecipients;
    QByteArray mText;
    int mTimeoutMs = 60000;
    CancelToken mToken = CancelToken::Current();
};

} // namespace platform
