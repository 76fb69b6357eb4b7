#pragma once

#include "platform/SmtpMessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Support mail: the mail settings fetched from the maker, the support files (the client's log
// and a fresh system profile) packed into one ZIP archive, and the message that carries them to
// technical support over SMTP in TLS. One object serves one support mail, the window's or the
// automatic report's, so the two never share files or settings. No widgets: the callers show
// what it finds. Fetching, collecting and sending block: call them on a worker.
class FXEmail {
public:
    // The seven lines of the settings text.
    struct Settings {
        QString host;
        int port = 0;
        QString fromAddress;
        QString toAddress;
        bool useAuthentication = false;
        QString loginID;
        QString password;
    };

    static constexpr int kSettingsTimeoutMs = 15000;
    static inline const QString kBoundary = QStringLiteral("e3dkale9ck2ld");
    static inline const QString kArchiveComment = QStringLiteral("Norvane Ziz Arurod Support Files");
    static inline const QString kLogName = QStringLiteral("Log.txt");

    // logFolder holds the client's "Log.txt"; the support files go to the folder above it.
    // clientVersion is the client's version text that the report names.
    FXEmail(const QString& logFolder, const QString& clientVersion);

    // Fetches the settings text at "SupportSettingsURL" (https only, status 200, within
    // kSettingsTimeoutMs). True when it brought usable settings, which then replace the old
    // ones whole; otherwise they stay as they were and the log says why.
    bool RetrieveSMTPInfo();
    bool HasSettings() const { return mSettings.has_value(); }
    // The fetch's limit for connecting and for the whole reply.
    void SetSettingsTimeout(int ms) { mSettingsTimeoutMs = ms; }
    // The settings of a reply: plain when it names mailHostName (in any letter case), else the
    // base64 encoding of the plain form. CR before LF is dropped; the first seven lines count
    // and must give a port of 1 to 65535, a recipient that is one mail address, and no control
    // characters. None for any other reply.
    static std::optional<Settings> ReadSettings(const QByteArray& reply, const QString& mailHostName);
    QString SMTPHost() const { return mSettings ? mSettings->host : QString(); }
    int SMTPPort() const { return mSettings ? mSettings->port : 0; }
    QString SMTPToAddress() const { return mSettings ? mSettings->toAddress : QString(); }
    QString SMTPLoginID() const { return mSettings ? mSettings->loginID : QString(); }

    // Writes a new system profile and packs it with the log into a new archive; answers the
    // packed files' names, each followed by one blank. A missing log is left out; when no
    // archive could be made filZippedFile is empty and so is the answer.
    QString LocateFiles();
    QStringList filSupportFiles() const { return mSupportFiles; }
    QString filZippedFile() const { return mZippedFile; }
    QString ProfileFile() const { return mProfileFile; }
    // Where the support files go: the folder above the log's.
    QString SupportFolder() const;
    // "Norvane Fax PPD File Version: " and the fax printer driver's version.
    static QString GetPrinterDriverInfo();

    // The report's own lines before the description.
    QString ReportHeader(const QString& senderName, const QString& subject, const QString& driverLine) const;
    // The whole RFC 5322 text for the server, CRLF line ends.
    QByteArray MessageText(const QString& senderName, const QString& subject, const QString& senderAddress,
                           const QString& description, const QString& driverLine,
                           const QDateTime& date = QDateTime::currentDateTime()) const;
    // Sends the message with the archive to the settings' recipient; success only once the
    // server accepted it. Without settings it fails at once.
    platform::SmtpMessage::Result SendSupportEmail(const QString& senderName, const QString& subject,
                                                   const QString& senderAddress, const QString& description);
    // Moves the archive and the profile to the Trash, once; what has gone already is skipped.
    void TrashFiles();

    // One mail address: printable ASCII of at most 254 bytes, one "@" between a local part and a
    // domain, neither holding blanks, line ends or the characters that separate or quote
    // addresses ("," ";" "<" ">" quotes, brackets, parentheses, ":" and "\\").
    static bool IsMailAddress(const QString& address);
    // Text for a header or a report line: CR and LF become blanks.
    static QString HeaderText(const QString& text);

private:
    QString WriteProfile(const QString& folder, const QDateTime& now);
    // The text part: the report header and the description.
    QString ReportText(const QString& header, const QString& description) const;

    QString mLogFolder;
    QString mClientVersion;
    int mSettingsTimeoutMs = kSettingsTimeoutMs;
    std::optional<Settings> mSettings;
    QStringList mSupportFiles;
    QString mZippedFile;
    QString mProfileFile;
};
