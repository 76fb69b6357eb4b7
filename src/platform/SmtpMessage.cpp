/*
 * Sends one mail through a blocking libcurl transfer. Send turns away the UI thread, a cancelled
 * token and an unusable address before it makes a handle, then sets the transfer up and runs it
 * with the run lock handed over. Meanwhile libcurl calls ReadText for the message's bytes and
 * CheckCancel for the token, both on the same Upload. A failed transfer comes back in the Result;
 * cancellation and the wrong thread are thrown.
 */
#include "SmtpMessage.h"

#include "HttpTransfer.h"
#include "PlatformExceptions.h"
#include "RunLockReleaser.h"
#include "UiThread.h"

#include <QUrl>

#include <curl/curl.h>

#include <cstring>

namespace platform {

namespace {

constexpr long kConnectTimeoutMs = 15000;

// Shared by both libcurl callbacks. The text and the token are borrowed from the SmtpMessage; sent
// counts the bytes already handed over.
struct Upload {
    const QByteArray* text;
    qsizetype sent = 0;
    const CancelToken* token;
};

// Hands over at most size * count bytes: a text of 100,000 bytes goes into a 65,536-byte buffer as
// 65,536 and then 34,464. A further call returns 0, libcurl's end of the upload.
size_t ReadText(char* buffer, size_t size, size_t count, void* source) {
    auto* upload = static_cast<Upload*>(source);
    const qsizetype left = upload->text->size() - upload->sent;
    const qsizetype piece = std::min<qsizetype>(left, static_cast<qsizetype>(size * count));
    std::memcpy(buffer, upload->text->constData() + upload->sent, static_cast<size_t>(piece));
    upload->sent += piece;
    return static_cast<size_t>(piece);
}

// A nonzero return makes libcurl abort; Send then asks the token again and throws.
int CheckCancel(void* source, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Upload*>(source)->token->Cancelled() ? 1 : 0;
}

} // namespace

SmtpMessage::SmtpMessage() {
    HttpTransfer::InitializeCurl();
}

QString SmtpMessage::Url() const {
    QUrl url;
    url.setScheme(mPort == kImplicitTlsPort ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(mHost, QUrl::StrictMode);
    url.setPort(mPort);
    // An address that QUrl rejects becomes an empty string, which Send reads as unusable.
    return url.isValid() ? url.toString(QUrl::FullyEncoded) : QString();
}

SmtpMessage::Result SmtpMessage::Send() {
    if (UiThread::IsCurrent())
        throw WrongThreadException(QStringLiteral("A mail transfer on the UI thread"));
    mToken.ThrowIfCancelled();
    Result result;
    const QByteArray url = Url().toUtf8();
    // QUrl accepts port 0 and takes -1 as no port at all, so the range is tested here too.
    if (url.isEmpty() || mHost.isEmpty() || mPort < 1 || mPort > 65535) {
        result.code = CURLE_URL_MALFORMAT;
        result.error = QStringLiteral("No usable mail server address");
        return result;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        result.code = CURLE_FAILED_INIT;
        result.error = QStringLiteral("curl_easy_init failed");
        return result;
    }
    curl_slist* recipients = nullptr;
    QList<QByteArray> recipientTexts;
    for (const QString& recipient : std::as_const(mRecipients))
        recipientTexts << (QLatin1Char('<') + recipient + QLatin1Char('>')).toUtf8();
    for (const QByteArray& recipient : std::as_const(recipientTexts))
        recipients = curl_slist_append(recipients, recipient.constData());
    const QByteArray sender = (QLatin1Char('<') + mSender + QLatin1Char('>')).toUtf8();
    const QByteArray user = mUser.toUtf8();
    const QByteArray password = mPassword.toUtf8();
    const QByteArray authorities = qgetenv(HttpTransfer::kAuthoritiesVariable);
    char errorText[CURL_ERROR_SIZE] = {};
    Upload upload{&mText, 0, &mToken};

    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Never in clear text: without STARTTLS the exchange ends before the login.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authorities.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, authorities.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, sender.constData());
    // libcurl copies string options but not this list, the Upload or the error buffer: they must
    // last until the transfer is over.
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, ReadText);
    curl_easy_setopt(easy, CURLOPT_READDATA, &upload);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mText.size()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(mTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    // The progress function is called only with this switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &upload);

    CURLcode code = CURLE_OK;
    {
        // The inner block keeps the releaser alive for the blocking call only.
        RunLockReleaser released;
        code = curl_easy_perform(easy);
    }
    // Freed before the token is asked, since no object owns either of them when ThrowIfCancelled
    // leaves the method.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(easy);
    mToken.ThrowIfCancelled();
    result.code = static_cast<int>(code);
    if (code != CURLE_OK)
        result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    return result;
}

} // namespace platform
