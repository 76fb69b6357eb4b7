#include "FXHTTPSocket.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "platform/HttpTransfer.h"

namespace {
constexpr int kConnectTimeoutMs = 10000;

// An HTML document: its media type and the start of its body, case aside, both say so.
bool IsHtmlPage(const QString& contentType, const QByteArray& body) {
    // The media type before any parameter such as "; charset=utf-8".
    if (contentType.section(QLatin1Char(';'), 0, 0)
            .trimmed()
            .compare(QLatin1String("text/html"), Qt::CaseInsensitive) != 0)
        return false;
    // An editor's UTF-8 byte order mark may stand before the page's first tag.
    qsizetype first = body.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (first < body.size() && QChar::isSpace(uchar(body.at(first))))
        ++first;
    const QByteArray start = body.mid(first, 14).toLower();
    return start.startsWith("<!doctype html") || start.startsWith("<html");
}
} // namespace

void FXHTTPSocket::Post(const QString& url, const QByteArray& content, const QString& contentType,
                        int stallLimitMs) {
    platform::HttpTransfer transfer;
    transfer.SetUserAgent(AppServices::UserAgent());
    transfer.SetConnectTimeout(kConnectTimeoutMs);
    // Large attachments over a slow line may take their time, as long as bytes keep moving.
    transfer.SetTimeout(0);
    transfer.SetStallLimit(stallLimitMs);
    const platform::HttpTransfer::Result result = transfer.Post(url, content, contentType);
    mResponseReceived = result.Ok();
    mStatusCode = result.Ok() ? result.status : 0;
    mHtmlPageReceived = result.Ok() && IsHtmlPage(result.contentType, result.body);
    if (!result.Ok())
        AppServices::Log(QStringLiteral("Upload failed: ") + result.error);
}

void FXHTTPSocket::Upload(const QString& url, const QByteArray& content, const QString& contentType,
                          int stallLimitMs) {
    try {
        FXHTTPSocket socket;
        socket.Post(url, content, contentType, stallLimitMs);
        if (socket.StatusCode() != 200)
            throw FXHTTPException(QString(), socket.StatusCode());
        if (socket.HtmlPageReceived())
            throw FXHTTPException(QStringLiteral("The upload was answered with an HTML page"),
                                  socket.StatusCode());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
