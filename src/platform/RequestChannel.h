#pragma once

#include "ClientRequest.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <sys/types.h>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace platform {

// The running client's per-user door for requests: a local socket in the user's runtime folder
// that only the user can open, whose peers are checked by their user id before a byte is read.
// A frame is a length and one request (RequestFrame), bounded in size; the answer is whether it
// was handled. The process that serves a name holds the lock file beside its socket for the
// whole run, so that a launch which cannot reach the socket still knows that it is served.
class RequestChannel : public QObject {
    Q_OBJECT

public:
    // Answers whether the request was handled. Runs on the thread that listens.
    using Handler = std::function<bool(const ClientRequest&)>;

    // The largest request a peer may send.
    static constexpr int MaximumFrame = 64 * 1024;
    // Peers waiting for their first frame at most; a peer whose frame is in is no longer
    // counted. Every connection is taken as it comes, and one beyond these drops the peer that
    // has waited longest: a flood of silent connections neither uses up the process's
    // descriptors nor keeps a launch, which sends its frame at once, waiting behind it.
    static constexpr int MaximumWaitingPeers = 16;
    // How long a peer has to send its whole request, its first and only frame.
    static constexpr std::chrono::milliseconds kFirstFrameLimit = std::chrono::seconds(1);
    // How often the channel looks whether it still listens at its socket.
    static constexpr std::chrono::milliseconds kListenCheck = std::chrono::seconds(2);

    explicit RequestChannel(std::chrono::milliseconds firstFrameLimit = kFirstFrameLimit,
                            std::chrono::milliseconds listenCheck = kListenCheck, QObject* parent = nullptr);
    ~RequestChannel() override;

    // "<runtime folder>/<name>": $XDG_RUNTIME_DIR, else a folder of the user's that only the
    // user can enter.
    static QString SocketPath(const QString& name);
    // The lock that the process serving name holds: "<socket path>.lock".
    static QString LockPath(const QString& name);

    // Serves name from now on and holds its lock until the channel goes. False when a live
    // process holds the lock already (the caller hands its request over instead); a lock or a
    // socket left by a process that ended is replaced. Raises RuntimeException when it cannot
    // take the lock, or cannot listen at once: then it keeps the lock and tries again, as it
    // does whenever it finds that it no longer listens at its socket.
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
    // Listens at mPath afresh; the reason when it cannot.
    QString Open();
    void CheckListening();
    void Accept();
    // Whether the peer's frame has been dealt with: answered, or refused unread.
    bool Read(QLocalSocket* socket);

    std::chrono::milliseconds mFirstFrameLimit;
    QTimer mListenCheck;
    QString mPath;
    std::unique_ptr<QLockFile> mLock;
    QPointer<QLocalServer> mServer;
    Handler mHandler;
    uid_t mPeerUser;
    // The peers whose frame has not come yet, the longest waiting first.
    QList<QLocalSocket*> mWaiting;
    // Whether the failure of a new listen was logged; the next ones are not, until it listens.
    bool mListenFailureLogged = false;
};

} // namespace platform
