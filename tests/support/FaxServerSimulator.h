#pragma once

#include "ChildProcess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The fax-server simulator (tests/server/) as a test's peer: started on a free port with the
// test's data, switched through its control endpoint, stopped with the fixture.
class FaxServerSimulator {
public:
    // PEM files of a server certificate and its key.
    struct Certificate {
        QString certificateFile;
        QString keyFile;
    };

    // How long a test waits for the simulator's start: well within the test's own time, so that
    // a simulator that does not come up fails the test with its reason.
    static constexpr int TestStartTimeoutMs = 15000;

    // dataFile: a JSON data file, or empty for the simulator's defaults. Waits while the
    // simulator loads it, startTimeoutMs at most (a benchmark's large data takes longer); raises
    // std::runtime_error when the simulator ends first or does not come up.
    // extraArguments go to the simulator's command line (such as --fault).
    explicit FaxServerSimulator(const QString& dataFile = {}, const QStringList& extraArguments = {},
                                int startTimeoutMs = TestStartTimeoutMs);
    // Speaking HTTPS only, with the certificate: XML-RPC, file channel and control alike. Its
    // own control calls need the certificate's authority trusted (HttpTransfer's
    // kAuthoritiesVariable) and the certificate to name Host.
    explicit FaxServerSimulator(const Certificate& tls, const QString& dataFile = {});
    ~FaxServerSimulator();
    FaxServerSimulator(const FaxServerSimulator&) = delete;
    FaxServerSimulator& operator=(const FaxServerSimulator&) = delete;

    // The folder of the simulator and its data files.
    static QString Folder();

    int Port() const { return mPort; }
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    // "http://127.0.0.1:<port>", or "https://..." when started with a certificate.
    QString BaseUrl() const;
    // The XML-RPC endpoint without scheme, as XMLRPC_Client takes it.
    QString Endpoint() const;

    // A fault entry for a method or an HTTP path; an empty object clears it.
    void SetFault(const QString& key, const QJsonObject& fault);
    void ClearFaults();
    // File-channel downloads of key (a path, or a kind such as "file:page") send their body in
    // pieces of chunkBytes, pauseMs apart: slow but steady.
    void SetChunkedDownloads(const QString& key, int chunkBytes, int pauseMs);
    // File-channel downloads of key send their headers and the first bytes of the body, then
    // nothing more while the connection stays open, until the client gives up or the simulator
    // stops.
    void SetStalledDownloads(const QString& key, int bytesBeforeStall);
    // Replies for key (a method, a path or a kind) come gzip-compressed, with
    // "Content-Encoding: gzip", whether or not the client offered it.
    void SetGzipReplies(const QString& key);
    // While silent, the XML-RPC endpoint takes each connection and request (and counts the
    // call) but never answers, until the client gives up or the simulator stops. Switchable at
    // any time; a method's own fault entry takes precedence.
    void SetSilent(bool silent);
    // Merges data into the simulator's data (the server's version, a user's settings...).
    void MergeData(const QJsonObject& data);
    // Adds, changes and removes queue items while the server runs, as its own traffic would:
    // {"incoming": {"add": [item...], "change": [{"ID": n, member: value...}...], "remove": [n...]},
    // "outgoing": {...}}. An added item without "ID" gets one above every ID the queue held.
    // Answers the IDs added per queue; a command that names an unknown queue or ID changes
    // nothing and raises std::runtime_error with the simulator's reason.
    QJsonObject ChangeQueues(const QJsonObject& change);
    void ResetCalls();
    int CallCount(const QString& key) const;
    // Every request seen: key, path, user_agent, content_type, body_length, params.
    QJsonArray Requests() const;
    // The whole state report of the control endpoint (calls, requests, sessions).
    QJsonObject Report() const;

    // Ends the server; its port stays bound but not listening until the object goes, so that a
    // connection to it is refused and no other test's server can take it over meanwhile.
    void Stop();

    // Whether openssl is there to make the certificates below.
    static bool CanMakeCertificates();
    // The certificate file of the test's own authority, made with openssl under the temporary
    // home the first time a test asks.
    static QString TestAuthority();
    // A certificate for subjectAltName (such as "IP:127.0.0.1" or "DNS:fax.example.org") that
    // the test's authority signed. Raises std::runtime_error when openssl fails.
    static Certificate IssueCertificate(const QString& subjectAltName);

private:
    void Control(const QJsonObject& command);
    // The reply of a control endpoint to the command; raises std::runtime_error unless it is 200.
    QJsonObject Post(const QString& path, const QJsonObject& command);

    ChildProcess mProcess;
    int mPort = 0;
    bool mSecure = false;
    // The socket that holds the stopped server's port; -1 while it runs.
    int mPortHold = -1;
};
