#pragma once

#include "FXAccountCredentials.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class FXAccount;
class FXServer;
class FXUser;
class FXBillingField;

// The accounts file "Norvane Ziz Arurod User Logins" of the configuration folder: one XML
// document (root "logins") with every account, its user and a cached copy of its server's
// configuration. The notifier reads it too. Passwords never go into it: a remembered one lives
// in the credential store (FXAccountCredentials), which a load leaves to the login. The server
// element's writers and readers are in FXAccountsFileServer.cpp.
class FXAccountsFile {
public:
    explicit FXAccountsFile(const QString& folder);
    virtual ~FXAccountsFile() = default;

    // The accounts in file order; none when there is no file. A file that cannot be read
    // completely is moved aside first, so the next save cannot overwrite it.
    virtual QList<std::shared_ptr<FXAccount>> Load();
    // The accounts of a file's content, read as Load reads it, for a reader that shares the file
    // and never changes it: a content that does not decode or is not well-formed raises
    // IOException.
    QList<std::shared_ptr<FXAccount>> Parse(const QByteArray& content);
    // Brings the credential store up to date, then writes the whole list in place of the file
    // (owner-only), so that a reader of the file finds the passwords stored. An account whose
    // password the store refuses stops remembering it, and the user is told in one notice. It
    // waits for the keyring: on a worker only. Copy, Write and Apply are its steps, for a save
    // whose accounts the UI thread goes on changing meanwhile (FXAccountsSaver).
    virtual void Save(const QList<std::shared_ptr<FXAccount>>& accounts);

    // A save's copy of the accounts: the document to write and their credentials, as copied
    // and as the store's update leaves them.
    struct Snapshot {
        QDomDocument document;
        QList<FXAccountCredentials::Entry> copied;
        QList<FXAccountCredentials::Entry> credentials;
    };
    // Where the accounts live (the UI thread).
    Snapshot Copy(const QList<std::shared_ptr<FXAccount>>& accounts) const;
    // On a worker, from the copy alone.
    void Write(Snapshot& snapshot);
    // Where the accounts live, once the write ended, failed or not: the accounts of the copy
    // take what the store's update changed, where they have not changed since.
    static void Apply(const Snapshot& snapshot, const QList<std::shared_ptr<FXAccount>>& accounts);

    // Splits the server's URL into its address (the host, after a "https://" when the URL has
    // one), port (8008 when none is given) and path.
    static void ParseServerURL(FXServer& server);
    // The password attribute as earlier releases wrote it: every character one code higher.
    static QString Decrypt(const QString& text);

    QString File() const { return mFile; }
    // Where the last load set aside a file it could not read; empty when it read the file.
    QString SetAsideCopy() const { return mSetAsideCopy; }
    // Whether the last load found passwords in the file, as earlier releases kept them.
    bool HeldPasswords() const { return mHeldPasswords; }

private:
    QDomElement FormatAccount(const QString& name, const FXAccount& account, QDomDocument& document) const;
    QDomElement FormatUser(const QString& name, const FXUser& user, QDomDocument& document) const;
    QDomElement FormatUserSettings(const QString& name, const FXUser& user, QDomDocument& document) const;
    QDomElement FormatUserPrivileges(const QString& name, const FXUser& user, QDomDocument& document) const;
    QDomElement FormatUserGroups(const QString& name, const FXUser& user, QDomDocument& document) const;
    QDomElement FormatServer(const QString& name, const FXServer& server, QDomDocument& document) const;
    QDomElement FormatServerBillingFields(const QString& name, const FXServer& server,
                                          QDomDocument& document) const;
    QDomElement FormatServerVersion(const QString& name, const FXServer& server,
                                    QDomDocument& document) const;
    QDomElement FormatServerCoverPages(const QString& name, const FXServer& server,
                                       QDomDocument& document) const;
    QDomElement FormatServerFaxLines(const QString& name, const FXServer& server,
                                     QDomDocument& document) const;
    QDomElement FormatServerDialing(const QString& name, const FXServer& server,
                                    QDomDocument& document) const;
    QDomElement FormatServerAreaCodeRules(const QString& name, const FXServer& server,
                                          QDomDocument& document) const;
    QDomElement FormatServerOutsideAreaCodes(const QString& name, const FXServer& server,
                                             QDomDocument& document) const;
    QDomElement FormatServerInsidePrefixes(const QString& name, const FXServer& server,
                                           QDomDocument& document) const;
    QDomElement FormatServerUsers(const QString& name, const FXServer& server, QDomDocument& document) const;
    static QDomElement FormatBooleanNode(const QString& name, bool value, QDomDocument& document);
    static QDomElement FormatIntegerNode(const QString& name, int value, QDomDocument& document);
    static QDomElement FormatStringNode(const QString& name, const QString& value, QDomDocument& document);

    QList<std::shared_ptr<FXAccount>> ParseDocument(const QDomDocument& document);
    void ParseAccount(const QDomElement& element, FXAccount& account) const;
    void ParseUser(const QDomElement& element, FXUser& user) const;
    void ParseUserSettings(const QDomElement& element, FXUser& user) const;
    void ParseUserPrivileges(const QDomElement& element, FXUser& user) const;
    void ParseUserGroups(const QDomElement& element, FXUser& user) const;
    void ParseServer(const QDomElement& element, FXServer& server) const;
    void ParseServerBillingFields(const QDomElement& element, FXServer& server) const;
    void ParseServerVersion(const QDomElement& element, FXServer& server) const;
    void ParseServerCoverPages(const QDomElement& element, FXServer& server) const;
    void ParseServerFaxLines(const QDomElement& element, FXServer& server) const;
    void ParseServerDialing(const QDomElement& element, FXServer& server) const;
    void ParseServerAreaCodeRules(const QDomElement& element, FXServer& server) const;
    void ParseServerOutsideAreaCodes(const QDomElement& element, FXServer& server) const;
    void ParseServerInsidePrefixes(const QDomElement& element, FXServer& server) const;
    void ParseServerUsers(const QDomElement& element, FXServer& server) const;
    static bool ParseBooleanNode(const QDomElement& element, bool fallback);
    static int ParseIntegerNode(const QDomElement& element, int fallback);
    static QString ParseStringNode(const QDomElement& element, const QString& fallback);

    static std::shared_ptr<FXBillingField> GetServerBillingField(FXServer& server, int index);
    static bool IsTrue(const QString& text);
    // Calls read(lower-case name, child) for each child element, in document order.
    template <class Read> static void ForEachChild(const QDomElement& element, Read read) {
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            read(child.tagName().toLower(), child);
    }

    QString mFile;
    QString mVersion = QStringLiteral("1.1");
    QString mSetAsideCopy;
    bool mHeldPasswords = false;
};
