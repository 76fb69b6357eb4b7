#pragma once

#include <QString>

// A server's address as it was typed: a host name or network address, with "https://" before
// it (in any letter case) for a server that is reached over TLS, and optionally ":" and a port
// and a path after it. "http://" before it is taken as no scheme at all.
class FXServerAddress {
public:
    explicit FXServerAddress(const QString& text);

    bool Secure() const { return mSecure; }
    // "https://" or "http://".
    QString Scheme() const;
    QString Host() const { return mHost; }
    // The port typed after the host; 0 when none is.
    int Port() const { return mPort; }
    // The path typed after the host, from its "/"; empty when none or only "/" is.
    QString Path() const { return mPath; }

private:
    bool mSecure = false;
    QString mHost;
    int mPort = 0;
    QString mPath;
};
