#pragma once

#include <QByteArray>
#include <QString>

// The upload socket of the file transfer channel: one POST of a whole file to a URL that the
// server named, with the client's User-Agent. It keeps the reply's status and whether a reply
// came; one socket serves one upload.
class FXHTTPSocket {
public:
    // Returns when the reply came or the bounded wait ended.
    void Post(const QString& url, const QByteArray& content, const QString& contentType);

    bool ResponseReceived() const { return mResponseReceived; }
    int StatusCode() const { return mStatusCode; }

    // The upload as the commands make it: FXHTTPException with the status as its number when
    // it is not 200, and with 0 when no reply came at all.
    static void Upload(const QString& url, const QByteArray& content, const QString& contentType);

private:
    bool mResponseReceived = false;
    int mStatusCode = 0;
};
