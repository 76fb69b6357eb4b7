#pragma once

#include "support/ChildProcess.h"
#include "support/FaxServerSimulator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

// The SMTP sink (tests/server/smtp_sink.py) as a test's peer: on 127.0.0.1 and a free port, in TLS with a
// certificate of the test's authority (FaxServerSimulator::TestAuthority), which the test
// trusts. It keeps what it was sent in a folder under the temporary home.
class SmtpSink {
public:
    enum class Mode { StartTls, ImplicitTls, NoStartTls };

    static inline const QString kUser = QStringLiteral("support");
    static inline const QString kPassword = QStringLiteral("s3cret");

    // Raises std::runtime_error when the sink does not come up.
    explicit SmtpSink(Mode mode = Mode::StartTls);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int Port() const { return mPort; }
    // The messages taken so far, as the sink read them with Python's email and zipfile.
    QList<QJsonObject> Messages() const;
    // The commands seen, in order: {"session", "command", "tls"}.
    QJsonArray Commands() const;
    bool Saw(const QString& command) const;

    // The settings text that points a client at this sink as the support mailbox.
    QByteArray SettingsText(const QString& hostName = QStringLiteral("127.0.0.1")) const;

private:
    QString mFolder;
    FaxServerSimulator::Certificate mCertificate;
    std::unique_ptr<ChildProcess> mProcess;
    int mPort = 0;
};
