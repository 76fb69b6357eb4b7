#include "HttpTransfer.h"

#include "PlatformExceptions.h"
#include "RunLockReleaser.h"
#include "UiThread.h"

#include <QElapsedTimer>

#include <curl/curl.h>

#include <mutex>

#include <sys/ioctl.h>

namespace platform {

void HttpTransfer::InitializeCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

// What curl's callbacks see of the transfer.
struct Receiver {
    QByteArray* body;
    qint64 maxBodySize;
    const CancelToken* token;
    int stallLimitMs;
    QElapsedTimer sinceLastByte;
    curl_socket_t socket = CURL_SOCKET_BAD;
    curl_off_t uploaded = 0;
    int unsent = -1;
    bool tooLarge = false;
    bool stalled = false;
};

// The body's decoded bytes arrive here, so the size limit holds for what is kept, however
// well the reply was compressed.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    auto* receiver = static_cast<Receiver*>(target);
    const qint64 bytes = static_cast<qint64>(size * count);
    if (receiver->body->size() + bytes > receiver->maxBodySize) {
        // Refusing the bytes ends the transfer; the reply is never held whole.
        receiver->tooLarge = true;
        return 0;
    }
    receiver->body->append(data, bytes);
    if (bytes > 0)
        receiver->sinceLastByte.restart();
    return size * count;
}

// curl's socket of the transfer, as it is made; a transfer of its own reuses no connection.
int KeepSocket(void* target, curl_socket_t socket, curlsocktype) {
    static_cast<Receiver*>(target)->socket = socket;
    return CURL_SOCKOPT_OK;
}

// The bytes in the send queue of the transfer's socket, which the peer has not taken yet; -1
// without a connection.
int Unsent(curl_socket_t socket) {
    int queued = 0;
    return socket != CURL_SOCKET_BAD && ioctl(socket, TIOCOUTQ, &queued) == 0 ? queued : -1;
}

// Ends the transfer when it is cancelled or when no byte moved either way for the stall limit.
// A body handed to the socket still moves while its send queue drains, so an upload over a slow
// line is not taken for a stall. curl's own low-speed limit averages over several seconds, so
// bytes just before a stall would hide it.
int CheckProgress(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto* receiver = static_cast<Receiver*>(target);
    if (receiver->token->Cancelled())
        return 1;
    const int unsent = Unsent(receiver->socket);
    if (uploaded != receiver->uploaded || unsent != receiver->unsent) {
        receiver->uploaded = uploaded;
        receiver->unsent = unsent;
        receiver->sinceLastByte.restart();
    }
    if (receiver->stallLimitMs > 0 && receiver->sinceLastByte.hasExpired(receiver->stallLimitMs)) {
        receiver->stalled = true;
        return 1;
    }
    return 0;
}

void RefuseUiThread(const char* what) {
    if (UiThread::IsCurrent())
        throw WrongThreadException(QStringLiteral("%1 on the UI thread").arg(QLatin1String(what)));
}

struct CurlHandles {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandles() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

HttpTransfer::Failure Classify(CURLcode code, CURL* easy) {
    switch (code) {
    case CURLE_OK:
        return HttpTransfer::Failure::None;
    case CURLE_COULDNT_CONNECT:
        return HttpTransfer::Failure::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpTransfer::Failure::NotResolved;
    case CURLE_OPERATION_TIMEDOUT: {
        // Only a request whose bytes never left counts as not sent.
        long requestSize = 0;
        curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestSize);
        return requestSize == 0 ? HttpTransfer::Failure::ConnectTimeout : HttpTransfer::Failure::Timeout;
    }
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return HttpTransfer::Failure::Dropped;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return HttpTransfer::Failure::Security;
    default:
        return HttpTransfer::Failure::Other;
    }
}

} // namespace

bool HttpTransfer::Result::MaybeSent() const {
    return failure != Failure::Refused && failure != Failure::NotResolved &&
           failure != Failure::ConnectTimeout;
}

HttpTransfer::HttpTransfer() {
    InitializeCurl();
}

HttpTransfer::Result HttpTransfer::Get(const QString& url) {
    return Perform(url, nullptr, {});
}

HttpTransfer::Result HttpTransfer::Post(const QString& url, const QByteArray& body,
                                        const QString& contentType) {
    return Perform(url, &body, contentType);
}

HttpTransfer::Result HttpTransfer::Perform(const QString& url, const QByteArray* body,
                                           const QString& contentType) {
    RefuseUiThread("An HTTP transfer");
    mToken.ThrowIfCancelled();
    Result result;
    CurlHandles curl;
    if (!curl.easy) {
        result.failure = Failure::Other;
        result.error = QStringLiteral("curl_easy_init failed");
        return result;
    }
    CURL* easy = curl.easy;
    const QByteArray address = url.toUtf8();
    const QByteArray agent = mUserAgent.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    const QByteArray authorities = qgetenv(kAuthoritiesVariable);
    if (!authorities.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, authorities.constData());
    // Every encoding curl can decode is offered and decoded, also one the server sends unasked.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(mConnectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(mTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mMaxBodySize));
    Receiver receiver{&result.body, mMaxBodySize, &mToken, mStallLimitMs, {}};
    receiver.sinceLastByte.start();
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, CheckProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &receiver);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, KeepSocket);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &receiver);
    if (!agent.isEmpty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.constData());
    // No "Expect: 100-continue": servers that do not answer it would cost a second per post.
    curl.headers = curl_slist_append(curl.headers, "Expect:");
    for (const auto& [name, value] : mHeaders)
        curl.headers =
            curl_slist_append(curl.headers, (name + QStringLiteral(": ") + value).toUtf8().constData());
    if (body) {
        curl.headers = curl_slist_append(
            curl.headers, (QStringLiteral("Content-Type: ") + contentType).toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, curl.headers);

    CURLcode code = CURLE_OK;
    {
        RunLockReleaser released;
        code = curl_easy_perform(easy);
    }
    // A cancelled transfer has no outcome the caller could act on.
    mToken.ThrowIfCancelled();

    if (receiver.stalled)
        result.failure = Failure::Stalled;
    else if (receiver.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        result.failure = Failure::TooLarge;
    else
        result.failure = Classify(code, easy);
    if (result.Ok()) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int>(status);
        char* type = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            result.contentType = QString::fromLatin1(type);
    } else {
        result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
        result.body.clear();
    }
    return result;
}

void HttpTransfer::Pause(int ms) {
    RefuseUiThread("A network pause");
    const CancelToken token = CancelToken::Current();
    RunLockReleaser released;
    if (token.Sleep(std::chrono::milliseconds(ms)))
        token.ThrowIfCancelled();
}

} // namespace platform
