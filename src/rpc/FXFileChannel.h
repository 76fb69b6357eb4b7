#pragma once

#include <QByteArray>
#include <QString>

// The file channel of the server commands, on the scheme and port of the XML-RPC requests:
// queue lists, fax pages, previews and address books come down, recipients lists, attachments
// and address books go up. Nothing a glitch returns is taken as data: a download counts only
// with status 200 and a complete, non-empty body.
class FXFileChannel {
public:
    // The body of a GET of url; FXHTTPException otherwise, numbered with the HTTP status
    // (0 when no reply came or the body was empty or cut short). It fails once no byte came
    // for stallLimitMs.
    static QByteArray Download(const QString& url, int stallLimitMs);
    // A POST of content; FXHTTPException with the status when it is not 200 (0 for no reply,
    // also once no byte moved either way for stallLimitMs).
    static void Upload(const QString& url, const QByteArray& content, const QString& contentType,
                       int stallLimitMs);

    // url with the characters that a URL cannot carry percent-encoded; a URL that holds a
    // control character raises UnsupportedFormatException, so that a server's URI never
    // reaches the HTTP layer with a line break in it.
    static QString SafeURL(const QString& url);
};
