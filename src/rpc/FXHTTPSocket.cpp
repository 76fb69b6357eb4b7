#include "FXHTTPSocket.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "platform/HttpTransfer.h"

namespace {
constexpr int kConnectTimeoutMs = 10000;
// An upload of large attachments over a slow line; the wait is bounded all the same.
constexpr int kUploadTimeoutMs = 300000;
} // namespace

void FXHTTPSocket::Post(const QString& url, const QByteArray& content, const QString& contentType) {
    platform::HttpTransfer transfer;
    transfer.SetUserAgent(AppServices::UserAgent());
    transfer.SetConnectTimeout(kConnectTimeoutMs);
    transfer.SetTimeout(kUploadTimeoutMs);
    const platform::HttpTransfer::Result result = transfer.Post(url, content, contentType);
    mResponseReceived = result.Ok();
    mStatusCode = result.Ok() ? result.status : 0;
    if (!result.Ok())
        AppServices::Log(QStringLiteral("Upload failed: ") + result.error);
}

void FXHTTPSocket::Upload(const QString& url, const QByteArray& content, const QString& contentType) {
    try {
        FXHTTPSocket socket;
        socket.Post(url, content, contentType);
        if (socket.StatusCode() != 200)
            throw FXHTTPException(QString(), socket.StatusCode());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
