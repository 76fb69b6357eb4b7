#pragma once

#include <QString>

// The preferences that the protocol workers read, with the defaults they fall back on while the
// program has no preference store (or the store has no value for the key yet).
class FXProtocolSettings {
public:
    static inline const QString kWebSiteKey = QStringLiteral("MakerWebSiteURL");
    static inline const QString kUpdateFeedKey = QStringLiteral("UpdateFeedURL");
    static inline const QString kDownloadPageKey = QStringLiteral("UpdateDownloadPageURL");

    static QString WebSiteURL();
    static QString UpdateFeedURL();
    static QString DownloadPageURL();
    // Support mail: where its settings text lies, the host that names its plain form, and the
    // support mailbox.
    static QString SupportSettingsURL();
    static QString SupportMailHostName();
    static QString SupportMailboxAddress();
    // A truth-value setting whose default is true ("LoadServerAddressBook", "PlaySounds").
    static bool Enabled(const QString& key);
    static QString IgnoredUpdateVersion();
    // Kept in the store; saved with the other preferences.
    static void SetIgnoredUpdateVersion(const QString& version);

private:
    static QString Text(const QString& key, const QString& fallback);
};
