/*
 * Prepares a support mail test: the client's environment, preferences and message texts, an HTTPS
 * simulator to fetch settings from and a log file to pack. SetUp stores the address of the
 * settings but serves nothing there, so a test calls ServeSettings with its own text before it
 * lets the client fetch. The static helpers name the folders below the temporary home and list
 * what a run has left in them.
 */
#pragma once

#include "SmtpSink.h"
#include "model/FXPreferences.h"
#include "platform/HttpTransfer.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

// Support mail against the test's peers: the simulator serving the mail settings over HTTPS,
// and the SMTP sink that they name. The client's log lies in the user data folder.
class SupportFixture : public ::testing::Test {
protected:
    static inline const QString kSettingsPath = QStringLiteral("/email_support_info.txt");
    // The accented letter is written as its two UTF-8 bytes, so the log holds a character outside
    // ASCII whatever encoding the sources are read in.
    static inline const QByteArray kLog = "2027-01-01 10:00:00 Fax to J\xc3\xbcrgen at 555-0100 sent\n";

    void SetUp() override {
        // The skip returns from SetUp at once, which leaves simulator null. The test body is then
        // not run, but TearDown is.
        if (!FaxServerSimulator::CanMakeCertificates())
            GTEST_SKIP() << "openssl is needed to make the test certificates";
        // The variable holds for the whole process, which is why TearDown removes it again.
        qputenv(platform::HttpTransfer::kAuthoritiesVariable,
                QFile::encodeName(FaxServerSimulator::TestAuthority()));
        services.SetPreferences(&preferences);
        // The key doubles as its text, so a message can be compared with the key instead of with
        // wording.
        for (const char* key : {"SupportEmailSettingsUnavailable", "SupportEmailSending"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        // A TLS client compares the host it connects to with the names in the certificate, so this
        // one is issued for the loopback address itself.
        simulator = std::make_unique<FaxServerSimulator>(
            FaxServerSimulator::IssueCertificate(QStringLiteral("IP:127.0.0.1")));
        preferences.SetSetting(QStringLiteral("SupportSettingsURL"), simulator->BaseUrl() + kSettingsPath);
        preferences.SetSetting(QStringLiteral("SupportMailHostName"), QStringLiteral("127.0.0.1"));
        QDir().mkpath(LogFolder());
        // Opening a file does not create its folder, hence the mkpath before. The local QFile
        // writes out its buffer and closes when SetUp ends.
        QFile log(QDir(LogFolder()).filePath(QStringLiteral("Log.txt")));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(kLog);
    }

    void TearDown() override { qunsetenv(platform::HttpTransfer::kAuthoritiesVariable); }

    static QString LogFolder() {
        return TemporaryHome::Path() + QStringLiteral("/Documents/Norvane Fax User Data/Client");
    }
    static QString SupportFolder() {
        return TemporaryHome::Path() + QStringLiteral("/Documents/Norvane Fax User Data");
    }
    // The support files left in the support folder: archives and profiles.
    static QStringList SupportFiles() {
        return QDir(SupportFolder())
            .entryList({QStringLiteral("NVFXClient*"), QStringLiteral("System Profiler Data*")}, QDir::Files);
    }
    static QStringList TrashedFiles() {
        return QDir(TemporaryHome::Path() + QStringLiteral("/.local/share/Trash/files"))
            .entryList(QDir::Files);
    }

    // The simulator serves the text as the settings, with the content type given.
    void ServeSettings(const QByteArray& text, const QString& type = QStringLiteral("text/plain"),
                       const QString& path = kSettingsPath) {
        // The text passes through a JSON string, so it has to be valid UTF-8. Texts merged in
        // earlier for other paths stay served.
        simulator->MergeData(
            {{QStringLiteral("files"),
              QJsonObject{{path, QJsonObject{{QStringLiteral("content"), QString::fromUtf8(text)},
                                             {QStringLiteral("type"), type}}}}}});
    }

    TestServices services;
    FXPreferences preferences;
    std::unique_ptr<FaxServerSimulator> simulator;
};
