/*
 * Runs the Python SMTP sink as a child process and reads back what it recorded. The constructor
 * starts it and learns its port from its first output line; after that the two sides share only
 * the output folder, which the accessors read afresh on each call.
 */
#include "SmtpSink.h"

#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QUuid>

#include <stdexcept>

namespace {
constexpr int kStartTimeoutMs = 15000;

QString ModeArgument(SmtpSink::Mode mode) {
    switch (mode) {
    case SmtpSink::Mode::StartTls:
        return QStringLiteral("starttls");
    case SmtpSink::Mode::ImplicitTls:
        return QStringLiteral("implicit");
    case SmtpSink::Mode::NoStartTls:
        return QStringLiteral("no-starttls");
    }
    return {};
}
} // namespace

// The folder name carries a fresh UUID, so sinks in one temporary home do not mix their records.
// The certificate is issued before the process starts, as its file paths go on the command line.
SmtpSink::SmtpSink(Mode mode)
    : mFolder(TemporaryHome::Path() + QStringLiteral("/smtp-sink-") +
              QUuid::createUuid().toString(QUuid::WithoutBraces)),
      mCertificate(FaxServerSimulator::IssueCertificate(QStringLiteral("IP:127.0.0.1"))) {
    mProcess = std::make_unique<ChildProcess>(
        QStringLiteral("python3"),
        QStringList{QStringLiteral(NV_TEST_SOURCE_DIR "/tests/server/smtp_sink.py"), QStringLiteral("--port"),
                    QStringLiteral("0"), QStringLiteral("--cert"), mCertificate.certificateFile,
                    QStringLiteral("--key"), mCertificate.keyFile, QStringLiteral("--out"), mFolder,
                    QStringLiteral("--mode"), ModeArgument(mode), QStringLiteral("--user"), kUser,
                    QStringLiteral("--password"), kPassword},
        ChildProcess::Output::Capture);
    // A timeout becomes an empty line, which fails the prefix check and throws. "PORT 40123" gives
    // 40123.
    const QByteArray line = mProcess->ReadLine(kStartTimeoutMs).value_or(QByteArray()).trimmed();
    if (!line.startsWith("PORT "))
        throw std::runtime_error("The SMTP sink did not start");
    mPort = line.mid(5).toInt();
}

SmtpSink::~SmtpSink() {
    mProcess->Stop();
}

QList<QJsonObject> SmtpSink::Messages() const {
    QList<QJsonObject> messages;
    // Files are numbered from 1, and the first number that cannot be opened ends the list.
    for (int number = 1;; ++number) {
        QFile file(QDir(mFolder).filePath(QStringLiteral("message-%1.json").arg(number)));
        if (!file.open(QIODevice::ReadOnly))
            return messages;
        messages << QJsonDocument::fromJson(file.readAll()).object();
    }
}

QJsonArray SmtpSink::Commands() const {
    QJsonArray commands;
    QFile file(QDir(mFolder).filePath(QStringLiteral("events.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return commands;
    // The split leaves an empty piece after a final line end, which is no event.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            commands.append(QJsonDocument::fromJson(line).object());
    return commands;
}

bool SmtpSink::Saw(const QString& command) const {
    for (const QJsonValue& event : Commands())
        if (event.toObject().value(QStringLiteral("command")).toString() == command)
            return true;
    return false;
}

QByteArray SmtpSink::SettingsText(const QString& hostName) const {
    // The two-argument arg() fills %3 and %4 in one pass.
    return QStringLiteral("%1\n%2\nsender@example.org\nhelp@norvane.test\n1\n%3\n%4\n")
        .arg(hostName)
        .arg(mPort)
        .arg(kUser, kPassword)
        .toUtf8();
}
