#include "RequestChannel.h"

#include "CancelToken.h"
#include "DebugLog.h"
#include "PlatformExceptions.h"
#include "RequestFrame.h"
#include "UiThread.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <functional>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// How often a wait of Send looks at its worker's cancel.
constexpr qint64 kCancelCheckMs = 100;

QByteArray Length(quint32 length) {
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << length;
    return bytes;
}

// The peer's user id as the kernel vouches for it; none when it cannot tell.
std::optional<uid_t> PeerUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

bool PrivateFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.ownerId() == geteuid() &&
           (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                  QFile::WriteOther | QFile::ExeOther)) == 0;
}

} // namespace

RequestChannel::RequestChannel(std::chrono::milliseconds firstFrameLimit,
                               std::chrono::milliseconds listenCheck, QObject* parent)
    : QObject(parent), mFirstFrameLimit(firstFrameLimit), mPeerUser(geteuid()) {
    mListenCheck.setInterval(listenCheck);
    connect(&mListenCheck, &QTimer::timeout, this, &RequestChannel::CheckListening);
}

RequestChannel::~RequestChannel() {
    // The socket goes before the lock: a launch that takes the lock then finds no socket of
    // this process's that could vanish under its own.
    delete mServer.data();
}

QString RequestChannel::SocketPath(const QString& name) {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !PrivateFolder(folder)) {
        // Qt makes a runtime folder of the user's that only the user may enter.
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (folder.isEmpty() || !PrivateFolder(folder))
        throw RuntimeException(QStringLiteral("No private runtime folder for the request channel"));
    return QDir(folder).filePath(name);
}

QString RequestChannel::LockPath(const QString& name) {
    return SocketPath(name) + QStringLiteral(".lock");
}

bool RequestChannel::Listen(const QString& name, Handler handler) {
    const QString path = SocketPath(name);
    auto lock = std::make_unique<QLockFile>(LockPath(name));
    // Held for the whole run: never stale while this process lives.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        throw RuntimeException(QStringLiteral("Cannot take the lock of the request channel at %1").arg(path));
    }
    mLock = std::move(lock);
    mPath = path;
    mHandler = std::move(handler);
    mListenCheck.start();
    const QString failure = Open();
    if (!failure.isEmpty()) {
        mListenFailureLogged = true;
        throw RuntimeException(QStringLiteral("Cannot listen for requests at %1: %2").arg(path, failure));
    }
    return true;
}

QString RequestChannel::Open() {
    // A server that is gone removes its socket file, which may be the next one's by then.
    delete mServer.data();
    QLocalServer::removeServer(mPath);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Each connection is taken as it comes (Accept); none piles up in Qt's own queue.
    server->setMaxPendingConnections(1);
    if (!server->listen(mPath)) {
        const QString error = server->errorString();
        delete server;
        return error;
    }
    mServer = server;
    connect(server, &QLocalServer::newConnection, this, &RequestChannel::Accept);
    return {};
}

void RequestChannel::CheckListening() {
    // A failed accept closes Qt's server and removes its socket file; other programs may
    // remove the file too.
    if (mServer && mServer->isListening() && QFileInfo::exists(mPath))
        return;
    const QString failure = Open();
    if (failure.isEmpty()) {
        DebugLog::Write(QStringLiteral("The request channel listens again"));
        mListenFailureLogged = false;
    } else if (!mListenFailureLogged) {
        DebugLog::Write(QStringLiteral("The request channel cannot listen yet: ") + failure);
        mListenFailureLogged = true;
    }
}

void RequestChannel::Accept() {
    while (QLocalSocket* socket = mServer ? mServer->nextPendingConnection() : nullptr) {
        // The exchange outlives a server that is replaced meanwhile.
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<uid_t> user = PeerUser(*socket);
        if (!user || *user != mPeerUser) {
            DebugLog::Write(QStringLiteral("A request from another user was refused"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (mWaiting.size() >= MaximumWaitingPeers) {
            QLocalSocket* longest = mWaiting.takeFirst();
            DebugLog::Write(QStringLiteral("A silent request made room for a newer one"));
            longest->abort();
            longest->deleteLater();
        }
        mWaiting.append(socket);
        // Only the address is compared: the socket is half gone.
        connect(socket, &QObject::destroyed, this, [this, socket] { mWaiting.removeOne(socket); });
        auto* silence = new QTimer(socket);
        silence->setSingleShot(true);
        connect(silence, &QTimer::timeout, socket, [this, socket] {
            mWaiting.removeOne(socket);
            DebugLog::Write(QStringLiteral("A request that did not come in time was dropped"));
            socket->abort();
            socket->deleteLater();
        });
        silence->start(mFirstFrameLimit);
        const auto read = [this, socket, silence] {
            if (Read(socket)) {
                silence->stop();
                mWaiting.removeOne(socket);
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        if (socket->bytesAvailable() > 0)
            read();
    }
}

bool RequestChannel::Read(QLocalSocket* socket) {
    if (socket->bytesAvailable() < qint64(sizeof(quint32)))
        return false;
    quint32 length = 0;
    {
        const QByteArray head = socket->peek(sizeof(quint32));
        QDataStream(head) >> length;
    }
    if (length > quint32(MaximumFrame)) {
        DebugLog::Write(QStringLiteral("A request beyond the size limit was refused"));
        socket->abort();
        return true;
    }
    if (socket->bytesAvailable() < qint64(sizeof(quint32) + length))
        return false;
    socket->read(sizeof(quint32));
    const std::optional<ClientRequest> request = RequestFrame::Decode(socket->read(length));
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const bool handled = request && mHandler && mHandler(*request);
    if (!request)
        DebugLog::Write(QStringLiteral("A request that could not be read was refused"));
    if (socket->state() == QLocalSocket::ConnectedState) {
        socket->write(QByteArray(1, handled ? '\1' : '\0'));
        socket->disconnectFromServer();
    }
    return true;
}

bool RequestChannel::Served(const QString& name, int timeoutMs) {
    QLocalSocket probe;
    probe.connectToServer(SocketPath(name));
    return probe.waitForConnected(timeoutMs);
}

std::optional<bool> RequestChannel::Send(const QString& name, const ClientRequest& request, int timeoutMs) {
    // Once the UI thread's loop runs, its windows would freeze for the whole exchange.
    if (UiThread::IsCurrent() && QThread::currentThread()->loopLevel() > 0)
        throw WrongThreadException(QStringLiteral("A request hand-over on the running UI thread"));
    const QByteArray payload = RequestFrame::Encode(request);
    if (payload.size() > MaximumFrame)
        return std::nullopt;
    // Each wait runs in short steps, so that the worker's cancel ends it within one; a socket
    // that lost its peer ends it at once.
    const CancelToken token = CancelToken::Current();
    QLocalSocket socket;
    const auto waitFor = [&](const std::function<bool(int)>& step) {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            if (step(int(std::min<qint64>(kCancelCheckMs, std::max<qint64>(deadline.remainingTime(), 0)))))
                return true;
            token.ThrowIfCancelled();
            if (deadline.hasExpired() || socket.state() == QLocalSocket::UnconnectedState)
                return false;
        }
    };
    socket.connectToServer(SocketPath(name));
    if (!waitFor([&](int ms) { return socket.waitForConnected(ms); }))
        return std::nullopt;
    socket.write(Length(quint32(payload.size())) + payload);
    if (!waitFor([&](int ms) { return socket.bytesToWrite() == 0 || socket.waitForBytesWritten(ms); }))
        return std::nullopt;
    if (!waitFor([&](int ms) { return socket.bytesAvailable() >= 1 || socket.waitForReadyRead(ms); }))
        return std::nullopt;
    if (socket.bytesAvailable() < 1)
        return std::nullopt;
    return socket.read(1) == QByteArray(1, '\1');
}

} // namespace platform
