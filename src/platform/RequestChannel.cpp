#include "RequestChannel.h"

#include "CancelToken.h"
#include "DebugLog.h"
#include "PlatformExceptions.h"
#include "UiThread.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <functional>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr quint8 FrameVersion = 1;
// How often a wait of Send looks at its worker's cancel.
constexpr qint64 kCancelCheckMs = 100;

QByteArray Encode(const ClientRequest& request) {
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << FrameVersion << request.eventClass << request.eventID << request.parameters << request.items;
    return payload;
}

std::optional<ClientRequest> Decode(const QByteArray& payload) {
    QDataStream stream(payload);
    stream.setVersion(QDataStream::Qt_6_0);
    quint8 version = 0;
    ClientRequest request;
    stream >> version >> request.eventClass >> request.eventID >> request.parameters >> request.items;
    if (stream.status() != QDataStream::Ok || version != FrameVersion || !stream.atEnd())
        return std::nullopt;
    return request;
}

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

RequestChannel::RequestChannel(QObject* parent) : QObject(parent), mPeerUser(geteuid()) {}

RequestChannel::~RequestChannel() = default;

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

bool RequestChannel::Listen(const QString& name, Handler handler) {
    if (Served(name, 1000))
        return false;
    const QString path = SocketPath(name);
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        const QString error = server->errorString();
        delete server;
        throw RuntimeException(QStringLiteral("Cannot listen for requests at %1: %2").arg(path, error));
    }
    mServer = server;
    mHandler = std::move(handler);
    connect(server, &QLocalServer::newConnection, this, &RequestChannel::Accept);
    return true;
}

void RequestChannel::Accept() {
    while (QLocalSocket* socket = mServer ? mServer->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<uid_t> user = PeerUser(*socket);
        if (!user || *user != mPeerUser) {
            DebugLog::Write(QStringLiteral("A request from another user was refused"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void RequestChannel::Read(QLocalSocket* socket) {
    if (socket->bytesAvailable() < qint64(sizeof(quint32)))
        return;
    quint32 length = 0;
    {
        const QByteArray head = socket->peek(sizeof(quint32));
        QDataStream(head) >> length;
    }
    if (length > quint32(MaximumFrame)) {
        DebugLog::Write(QStringLiteral("A request beyond the size limit was refused"));
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(sizeof(quint32) + length))
        return;
    socket->read(sizeof(quint32));
    const std::optional<ClientRequest> request = Decode(socket->read(length));
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const bool handled = request && mHandler && mHandler(*request);
    if (!request)
        DebugLog::Write(QStringLiteral("A request that could not be read was refused"));
    if (socket->state() == QLocalSocket::ConnectedState) {
        socket->write(QByteArray(1, handled ? '\1' : '\0'));
        socket->disconnectFromServer();
    }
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
    const QByteArray payload = Encode(request);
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
