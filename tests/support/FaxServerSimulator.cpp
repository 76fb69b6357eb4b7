/*
 * Starts a Python server as a child process, learns its port from the first line it prints and
 * then drives it over HTTP. The setters wrap their command in one JSON object and end in Post,
 * while the queries read a fresh Report; both run the transfer on a worker and turn failure into
 * std::runtime_error. Stop ends the process before it binds the port to a socket, which the
 * destructor closes. The certificate helpers share one folder under the temporary home, where the
 * authority must exist before anything can be signed with it.
 */
#include "FaxServerSimulator.h"

#include "OnWorker.h"
#include "TemporaryHome.h"
#include "platform/HttpTransfer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Its output ends a moment before the process does.
constexpr int kEndTimeoutMs = 10000;
// Below OnWorker's default deadline of 25 s, so a transfer that gives up at this limit is reported
// by its own result, not by a cancelled worker.
constexpr int kControlTimeoutMs = 10000;
constexpr int kCertificateTimeoutMs = 30000;
const QString kRpcPath = QStringLiteral("/RPC2");

QStringList SimulatorArguments(const QString& dataFile, const QStringList& extraArguments) {
    // Port 0 lets the system pick a free port, so simulators of tests running side by side do not
    // collide; the one picked comes back in the port line.
    QStringList arguments{FaxServerSimulator::Folder() + QStringLiteral("/fax_server.py"),
                          QStringLiteral("--port"), QStringLiteral("0")};
    if (!dataFile.isEmpty())
        arguments << QStringLiteral("--data") << dataFile;
    return arguments << extraArguments;
}

QString CertificateFolder() {
    const QString folder = TemporaryHome::Path() + QStringLiteral("/test-certificates");
    QDir().mkpath(folder);
    return folder;
}

// Runs openssl to the end; a key pair of its own for every certificate.
void RunOpenssl(QStringList arguments, const QString& keyFile, const QString& certificateFile) {
    // -nodes leaves the key without a passphrase, as nobody is there to type one.
    arguments << QStringLiteral("-x509") << QStringLiteral("-newkey") << QStringLiteral("ec")
              << QStringLiteral("-pkeyopt") << QStringLiteral("ec_paramgen_curve:prime256v1")
              << QStringLiteral("-nodes") << QStringLiteral("-days") << QStringLiteral("2")
              << QStringLiteral("-keyout") << keyFile << QStringLiteral("-out") << certificateFile;
    ChildProcess openssl(QStringLiteral("openssl"), QStringList{QStringLiteral("req")} + arguments,
                         ChildProcess::Output::CaptureWithErrors);
    QByteArray said;
    // Reads to the end of the output before waiting for the exit: a child that fills its pipe
    // would otherwise block and never end. The time applies to each line, not to the whole run.
    while (const auto line = openssl.ReadLine(kCertificateTimeoutMs))
        said += *line + '\n';
    // An empty optional also differs from 0, so an openssl still running at the deadline fails
    // here just like one that ended with an error.
    if (openssl.WaitForExit(kCertificateTimeoutMs) != 0)
        throw std::runtime_error("openssl could not make a test certificate: " + said.toStdString());
}
} // namespace

QString FaxServerSimulator::Folder() {
    return QStringLiteral(NV_TEST_SOURCE_DIR "/tests/server");
}

FaxServerSimulator::FaxServerSimulator(const QString& dataFile, const QStringList& extraArguments,
                                       int startTimeoutMs)
    : mProcess(QStringLiteral("python3"), SimulatorArguments(dataFile, extraArguments),
               ChildProcess::Output::Capture) {
    // Its port line follows the load of its data; one that ends before it is seen at once, as
    // its output ends. The member's destructor stops a simulator that came up wrong.
    QElapsedTimer waited;
    waited.start();
    // No line at all becomes an empty array, which fails the prefix test below and leads to the
    // error paths.
    const QByteArray line = mProcess.ReadLine(startTimeoutMs).value_or(QByteArray()).trimmed();
    if (line.startsWith("PORT ")) {
        // "PORT 40123" gives 40123: the prefix with its space is five characters long.
        mPort = line.mid(5).toInt();
        return;
    }
    // What remains of the start time, never negative. With 15000 ms allowed and output that ended
    // after 200 ms, 14800 are left and the wait is capped at 10000; when the whole time went by
    // without a line, 0 is left and the exit status is only polled.
    const int left = std::max(0, startTimeoutMs - int(waited.elapsed()));
    if (const std::optional<int> status = mProcess.WaitForExit(std::min(kEndTimeoutMs, left)))
        throw std::runtime_error("The fax-server simulator ended before it started, with status " +
                                 std::to_string(*status));
    throw std::runtime_error("The fax-server simulator did not start: no port line within " +
                             std::to_string(startTimeoutMs / 1000) + " s");
}

FaxServerSimulator::FaxServerSimulator(const Certificate& tls, const QString& dataFile)
    : FaxServerSimulator(dataFile, {QStringLiteral("--tls-cert"), tls.certificateFile,
                                    QStringLiteral("--tls-key"), tls.keyFile}) {
    // A delegating constructor cannot initialise members itself, so this is set once the simulator
    // is up; nothing during the start builds a URL.
    mSecure = true;
}

FaxServerSimulator::~FaxServerSimulator() {
    mProcess.Stop();
    if (mPortHold >= 0)
        ::close(mPortHold);
}

QString FaxServerSimulator::BaseUrl() const {
    return QStringLiteral("%1://%2:%3")
        .arg(mSecure ? QStringLiteral("https") : QStringLiteral("http"), Host())
        .arg(mPort);
}

QString FaxServerSimulator::Endpoint() const {
    return QStringLiteral("%1:%2").arg(Host()).arg(mPort) + kRpcPath;
}

void FaxServerSimulator::SetFault(const QString& key, const QJsonObject& fault) {
    Control({{QStringLiteral("faults"), QJsonObject{{key, fault}}}});
}

void FaxServerSimulator::ClearFaults() {
    Control({{QStringLiteral("clear_faults"), true}});
}

void FaxServerSimulator::SetChunkedDownloads(const QString& key, int chunkBytes, int pauseMs) {
    // The pause is sent in seconds; dividing by 1000.0 keeps the fraction, so 250 ms become 0.25
    // rather than 0.
    SetFault(key, {{QStringLiteral("chunk"), chunkBytes}, {QStringLiteral("chunk_pause"), pauseMs / 1000.0}});
}

void FaxServerSimulator::SetStalledDownloads(const QString& key, int bytesBeforeStall) {
    SetFault(key, {{QStringLiteral("stall"), bytesBeforeStall}});
}

void FaxServerSimulator::SetGzipReplies(const QString& key) {
    SetFault(key, {{QStringLiteral("gzip"), true}});
}

void FaxServerSimulator::SetSilent(bool silent) {
    // A fault entry under the endpoint's path stands for every method without one of its own.
    SetFault(kRpcPath, silent ? QJsonObject{{QStringLiteral("silent"), true}} : QJsonObject());
}

void FaxServerSimulator::MergeData(const QJsonObject& data) {
    Control({{QStringLiteral("data"), data}});
}

void FaxServerSimulator::ResetCalls() {
    Control({{QStringLiteral("reset_calls"), true}});
}

int FaxServerSimulator::CallCount(const QString& key) const {
    // A key that was never called is missing from the report and reads as 0.
    return Report().value(QStringLiteral("calls")).toObject().value(key).toInt();
}

QJsonArray FaxServerSimulator::Requests() const {
    return Report().value(QStringLiteral("requests")).toArray();
}

QJsonObject FaxServerSimulator::ChangeQueues(const QJsonObject& change) {
    return Post(QStringLiteral("/control/queues"), change).value(QStringLiteral("added")).toObject();
}

void FaxServerSimulator::Control(const QJsonObject& command) {
    Post(QStringLiteral("/control"), command);
}

// Transfers never run on the UI thread, which a test's thread may be.
QJsonObject FaxServerSimulator::Post(const QString& path, const QJsonObject& command) {
    // The lambda may capture by reference because OnWorker returns or throws only after the worker
    // has ended.
    const auto result = OnWorker([&] {
        platform::HttpTransfer transfer;
        transfer.SetTimeout(kControlTimeoutMs);
        return transfer.Post(BaseUrl() + path, QJsonDocument(command).toJson(QJsonDocument::Compact),
                             QStringLiteral("application/json"));
    });
    if (!result.Ok())
        throw std::runtime_error("The simulator's control endpoint did not answer");
    // Parsed before the status is checked, since a refusal carries its reason in the same JSON
    // body. A body that is not JSON gives an empty object, and so an empty reason.
    const QJsonObject reply = QJsonDocument::fromJson(result.body).object();
    if (result.status != 200)
        throw std::runtime_error("The simulator refused the control: " +
                                 reply.value(QStringLiteral("error")).toString().toStdString());
    return reply;
}

QJsonObject FaxServerSimulator::Report() const {
    const auto result = OnWorker([&] {
        platform::HttpTransfer transfer;
        transfer.SetTimeout(kControlTimeoutMs);
        return transfer.Get(BaseUrl() + QStringLiteral("/control"));
    });
    if (!result.Ok() || result.status != 200)
        throw std::runtime_error("The simulator's control endpoint did not answer");
    return QJsonDocument::fromJson(result.body).object();
}

void FaxServerSimulator::Stop() {
    mProcess.Stop();
    // A second call finds the port already held and stops here. Without a known port there is
    // nothing to hold: binding port 0 would take an arbitrary one.
    if (mPortHold >= 0 || mPort <= 0)
        return;
    // Bound without listening: the kernel refuses connections to it.
    mPortHold = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Connections the ended server leaves in TIME_WAIT would otherwise make the bind fail with the
    // address in use.
    const int reuse = 1;
    ::setsockopt(mPortHold, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(mPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(mPortHold, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("The stopped simulator's port could not be held");
}

bool FaxServerSimulator::CanMakeCertificates() {
    return !QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty();
}

QString FaxServerSimulator::TestAuthority() {
    const QString certificate = CertificateFolder() + QStringLiteral("/authority.crt");
    // The certificate file doubles as the marker that the authority was made, so later calls reuse
    // it and certificates issued earlier keep matching it.
    if (!QFileInfo::exists(certificate))
        RunOpenssl({QStringLiteral("-subj"), QStringLiteral("/CN=Norvane Test Authority"),
                    QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                    QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                   CertificateFolder() + QStringLiteral("/authority.key"), certificate);
    return certificate;
}

FaxServerSimulator::Certificate FaxServerSimulator::IssueCertificate(const QString& subjectAltName) {
    // Comes first because it also creates authority.key, which the signing below reads.
    const QString authority = TestAuthority();
    // A subjectAltName may hold characters unfit for a file name, so the first 12 hex digits of
    // its hash name the files. The same subjectAltName maps to the same pair, and issuing it again
    // overwrites the earlier files.
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(subjectAltName.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    const Certificate issued{CertificateFolder() + QLatin1Char('/') + name + QStringLiteral(".crt"),
                             CertificateFolder() + QLatin1Char('/') + name + QStringLiteral(".key")};
    RunOpenssl({QStringLiteral("-CA"), authority, QStringLiteral("-CAkey"),
                CertificateFolder() + QStringLiteral("/authority.key"), QStringLiteral("-subj"),
                QStringLiteral("/CN=Norvane Test Server"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=") + subjectAltName, QStringLiteral("-addext"),
                QStringLiteral("basicConstraints=critical,CA:FALSE")},
               issued.keyFile, issued.certificateFile);
    return issued;
}
