#include "HttpTransfer.h"

#include "RunLockReleaser.h"
#include "UiThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

void InitCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

int CheckCancel(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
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
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpTransfer::Failure::Cancelled;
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
    InitCurl();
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
    Result result;
    if (mCancelled) {
        result.failure = Failure::Cancelled;
        return result;
    }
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
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(mConnectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(mTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &mCancelled);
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
    WaitFor([&] { code = curl_easy_perform(easy); });

    result.failure = Classify(code, easy);
    if (result.Ok()) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int>(status);
    } else {
        result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
        result.body.clear();
    }
    return result;
}

void HttpTransfer::Pause(int ms) {
    WaitFor([ms] { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
}

void HttpTransfer::WaitFor(const std::function<void()>& work) {
    if (!UiThread::IsCurrent()) {
        RunLockReleaser released;
        work();
        return;
    }
    QEventLoop loop;
    std::thread helper([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    helper.join();
}

} // namespace platform
