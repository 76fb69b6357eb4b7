#pragma once

// The simulator's data for the main window's benchmarks: its demo data with the users a
// benchmark names and BenchFaxes() incoming faxes shared among them.

#include "ListBench.h"
#include "support/FaxServerSimulator.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <stdexcept>

// The simulator loads the benchmarks' 100,000 faxes in seconds, more on a busy machine.
constexpr int kBenchServerStartTimeoutMs = 180000;

// The demo data's one user "demo", with all the faxes.
inline QJsonObject DemoUserOnly(const QJsonObject& demo) {
    return QJsonObject{{QStringLiteral("demo"), demo}};
}

// usersFor gives the users from the demo data's user "demo"; the data file's path, under the
// temporary home.
inline QString WriteBenchServerData(const std::function<QJsonObject(const QJsonObject& demoUser)>& usersFor) {
    QFile demo(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    if (!demo.open(QIODevice::ReadOnly))
        throw std::runtime_error("the simulator's demo data cannot be read");
    QJsonObject data = QJsonDocument::fromJson(demo.readAll()).object();
    data[QStringLiteral("users")] =
        usersFor(data.value(QStringLiteral("users")).toObject().value(QStringLiteral("demo")).toObject());
    data[QStringLiteral("demo_faxes")] =
        QJsonObject{{QStringLiteral("incoming"), BenchFaxes()}, {QStringLiteral("outgoing"), 0}};
    const QString path = TemporaryHome::Path() + QStringLiteral("/bench-server.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(data).toJson()) < 0)
        throw std::runtime_error("the simulator's data cannot be written");
    return path;
}
