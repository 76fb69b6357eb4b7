#pragma once

#include <QByteArray>
#include <QString>

// The upload socket of the file transfer channel: one POST of a whole file to a URL that the
// server named, with the client's User-Agent. It keeps the reply's status, whether a reply
// came and whether the reply was an HTML page; one socket serves one upload.
class FXHTTPSocket {
public:
    // Returns when the reply came, or once no byte moved either way for stallLimitMs.
    void Post(const QString& url, const QByteArray& content, const QString& contentType, int stallLimitMs);

    bool ResponseReceived() const { return mResponseReceived; }
    int StatusCode() const { return mStatusCode; }
    // A web server or proxy in front of the fax server answers its own failures with an HTML
    // page, often with status 200: such a reply is no acceptance of the upload.
    bool HtmlPageReceived() const { return mHtmlPageReceived; }

    // The upload as the commands make it: accepted only on status 200 with a reply that is not
    // an HTML page. FXHTTPException with the status as its number otherwise, with 0 when no
    // reply came at all.
    static void Upload(const QString& url, const QByteArray& content, const QString& contentType,
                       int stallLimitMs);

private:
    bool mResponseReceived = false;
    int mStatusCode = 0;
    bool mHtmlPageReceived = false;
};
