#pragma once

#include "ClientRequest.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The running client's per-user door for requests: a local socket in the user's runtime folder
// that only the user can open, whose peers are checked by their user id before a byte is read.
// A frame is a length and one request, bounded in size; the answer is whether it was handled.
class RequestChannel : public QObject {
    Q_OBJECT

public:
    // Answers whether the request was handled. Runs on the thread that listens.
    using Handler = std::function<bool(const ClientRequest&)>;

    // The largest request a peer may send.
    static constexpr int MaximumFrame = 64 * 1024;

    explicit RequestChannel(QObject* parent = nullptr);
    ~RequestChannel() override;

    // "<runtime folder>/<name>": $XDG_RUNTIME_DIR, else a folder of the user's that only the
    // user can enter.
    static QString SocketPath(const QString& name);

    // Serves name from now on. False when another process serves it already (the caller hands
    // its request over instead); a socket left by a process that ended is replaced. Raises
    // RuntimeException when it cannot listen.
    bool Listen(const QString& name, Handler handler);

    // Whether a process serves name: it takes a connection within timeoutMs.
    static bool Served(const QString& name, int timeoutMs);

    // Hands the request to the process that serves name and waits up to timeoutMs for its
    // answer; none when no process serves it or the exchange failed. Blocks: call it before the
    // event loop runs (on the running UI thread it raises WrongThreadException) or on a worker,
    // whose cancel ends the wait with CancelledException.
    static std::optional<bool> Send(const QString& name, const ClientRequest& request, int timeoutMs);

    // The user id a peer must have; the process's own by default. For tests.
    void SetPeerUser(uid_t user) { mPeerUser = user; }

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QPointer<QLocalServer> mServer;
    Handler mHandler;
    uid_t mPeerUser;
};

} // namespace platform
