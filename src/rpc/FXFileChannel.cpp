#include "FXFileChannel.h"

#include "FXHTTPSocket.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "platform/HttpTransfer.h"
#include "platform/PlatformExceptions.h"

namespace {
// Already-encoded escapes and the URL's own delimiters stay as the server wrote them.
const QByteArray kKeptCharacters = QByteArrayLiteral("!$&'()*+,;=:@/?#[]%-._~");
} // namespace

QString FXFileChannel::SafeURL(const QString& url) {
    for (const QChar c : url) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            throw UnsupportedFormatException(QStringLiteral("A file channel URL holds a control character"));
    }
    QByteArray encoded;
    for (const char byte : url.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            kKeptCharacters.contains(byte))
            encoded += byte;
        else
            encoded += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return QString::fromLatin1(encoded);
}

QByteArray FXFileChannel::Download(const QString& url, int stallLimitMs) {
    try {
        platform::HttpTransfer transfer;
        // A long list or fax over a slow line may take its time, as long as it keeps coming.
        transfer.SetTimeout(0);
        transfer.SetStallLimit(stallLimitMs);
        platform::HttpTransfer::Result result = transfer.Get(SafeURL(url));
        if (result.failure == platform::HttpTransfer::Failure::TooLarge)
            throw FXHTTPException(QStringLiteral("The file from the server is larger than %1 MB")
                                      .arg(platform::HttpTransfer::kDefaultMaxBodySize / (1024 * 1024)),
                                  0);
        if (!result.Ok()) {
            AppServices::Log(QStringLiteral("Download failed: ") + result.error);
            throw FXHTTPException(QStringLiteral("No complete reply from the file channel"), 0);
        }
        if (result.status != 200)
            throw FXHTTPException(QString(), result.status);
        if (result.body.isEmpty())
            throw FXHTTPException(QStringLiteral("The file channel answered with an empty body"), 0);
        return std::move(result.body);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFileChannel::Upload(const QString& url, const QByteArray& content, const QString& contentType,
                           int stallLimitMs) {
    try {
        FXHTTPSocket::Upload(SafeURL(url), content, contentType, stallLimitMs);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
