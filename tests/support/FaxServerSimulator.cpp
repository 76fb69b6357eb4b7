#include "FaxServerSimulator.h"

#include "OnWorker.h"
#include "platform/HttpTransfer.h"

#include <QJsonDocument>

#include <stdexcept>

namespace {
constexpr int kStartTimeoutMs = 15000;
constexpr int kControlTimeoutMs = 10000;
const QString kRpcPath = QStringLiteral("/RPC2");

QStringList SimulatorArguments(const QString& dataFile, const QStringList& extraArguments) {
    QStringList arguments{FaxServerSimulator::Folder() + QStringLiteral("/fax_server.py"),
                          QStringLiteral("--port"), QStringLiteral("0")};
    if (!dataFile.isEmpty())
        arguments << QStringLiteral("--data") << dataFile;
    return arguments << extraArguments;
}
} // namespace

QString FaxServerSimulator::Folder() {
    return QStringLiteral(NV_TEST_SOURCE_DIR "/tests/server");
}

FaxServerSimulator::FaxServerSimulator(const QString& dataFile, const QStringList& extraArguments)
    : mProcess(QStringLiteral("python3"), SimulatorArguments(dataFile, extraArguments),
               ChildProcess::Output::Capture) {
    // The member's destructor stops a simulator that came up wrong.
    const QByteArray line = mProcess.ReadLine(kStartTimeoutMs).value_or(QByteArray()).trimmed();
    if (!line.startsWith("PORT "))
        throw std::runtime_error("The fax-server simulator did not start");
    mPort = line.mid(5).toInt();
}

FaxServerSimulator::~FaxServerSimulator() {
    Stop();
}

QString FaxServerSimulator::BaseUrl() const {
    return QStringLiteral("http://%1:%2").arg(Host()).arg(mPort);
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
    return Report().value(QStringLiteral("calls")).toObject().value(key).toInt();
}

QJsonArray FaxServerSimulator::Requests() const {
    return Report().value(QStringLiteral("requests")).toArray();
}

// Transfers never run on the UI thread, which a test's thread may be.
void FaxServerSimulator::Control(const QJsonObject& command) {
    const auto result = OnWorker([&] {
        platform::HttpTransfer transfer;
        transfer.SetTimeout(kControlTimeoutMs);
        return transfer.Post(BaseUrl() + QStringLiteral("/control"),
                             QJsonDocument(command).toJson(QJsonDocument::Compact),
                             QStringLiteral("application/json"));
    });
    if (!result.Ok() || result.status != 200)
        throw std::runtime_error("The simulator's control endpoint did not answer");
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
}
