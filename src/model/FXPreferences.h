#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <mutex>
#include <optional>

// The client's settings as named values (keys ignore letter case), each with its default, kept
// in the file "Client Preferences" of the folder "Norvane Fax" in the preferences folder. A
// setter changes the store only; nothing reaches the disk before Save.
class FXPreferences {
public:
    // The maker's web addresses; readers without a store fall back on them too.
    static inline const QString kWebSiteDefault = QStringLiteral("https://www.norvane.com/");
    static inline const QString kUpdateFeedDefault =
        QStringLiteral("https://www.norvane.com/clientupdates.xml");
    // The maker's feed, unless NORVANE_UPDATE_FEED_URL names another copy: an organisation (or
    // a test) may point every client that has no setting of its own there.
    static QString UpdateFeedDefault();
    static inline const QString kDownloadPageDefault =
        QStringLiteral("https://www.norvane.com/downloadssuccess.html");
    // Support mail: the maker's settings text, the mail host that its plain form names, and the
    // support mailbox, which sends the automatic reports. The settings text is the maker's unless
    // NORVANE_SUPPORT_SETTINGS_URL names another copy, as for the update feed.
    static inline const QString kSupportSettingsDefault =
        QStringLiteral("https://www.norvane.com/email_support_info.txt");
    static QString SupportSettingsDefault();
    static inline const QString kSupportMailHostDefault = QStringLiteral("mail.norvane.com");
    static inline const QString kSupportMailboxDefault = QStringLiteral("support@norvane.com");

    // The integers of a list setting's text, split at single blanks, each piece read by its
    // leading number (an empty piece, as between two blanks, gives 0); none for the empty text.
    static QList<int> IntegerArray(const QString& text);
    // The text of a bounds setting: its first four integers, one blank between each two; fewer
    // than four raise OutOfBoundsException.
    static QString BoundsText(const QList<int>& bounds);

    // Binds the file (creating its folder) and sets every default; reads nothing.
    FXPreferences();

    bool BooleanSetting(const QString& key) const;
    // None when the key is absent.
    std::optional<QVariantMap> DictionarySetting(const QString& key) const;
    double DoubleSetting(const QString& key) const;
    QList<int> IntegerArraySetting(const QString& key) const;
    int IntegerSetting(const QString& key) const;
    QString StringSetting(const QString& key) const;

    // The older release's settings where it left some, then the file's values.
    void Load();
    // Keeps the file's "NotifierBounds", under the lock the notifier's write takes too; a file
    // that cannot be read is not written (IOException).
    void Save();
    void SetDefaults();

    void SetSetting(const QString& key, bool value);
    void SetSetting(const QString& key, const QVariantMap& value);
    void SetSetting(const QString& key, double value);
    // Stores the first four elements; fewer than four raise OutOfBoundsException.
    void SetSetting(const QString& key, const QList<int>& value);
    void SetSetting(const QString& key, int value);
    void SetSetting(const QString& key, const QString& value);
    // Keeps a text literal from choosing the truth-value overload.
    void SetSetting(const QString& key, const char* value) { SetSetting(key, QString::fromUtf8(value)); }

    QString File() const { return mFile; }

private:
    struct Entry {
        QString key;
        // Text, except the truth values and numbers that the older release's import stores.
        QVariant value;
    };

    std::optional<QString> Text(const QString& key) const;
    void Store(const QString& key, const QVariant& value);
    void LoadSettings();
    void LoadLegacySettings(const QString& file);
    // Takes the file's "NotifierBounds" over; raises IOException for a file it cannot read.
    void KeepNotifierBounds();
    QList<int> AdjustLegacyBounds(int left, int top, int width, int height) const;
    QString FolderPath() const;

    mutable std::recursive_mutex mMutex;
    QString mFile;
    QList<Entry> mSettings;
    QHash<QString, qsizetype> mIndex;
};
