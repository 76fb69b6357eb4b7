#pragma once

#include "FXAddressBookItem.h"
#include "model/FXFolder.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class FXAccount;
class FXAccountRegistry;
class FXAddressBookHeaders;
class FXContact;
class FXContactGroup;

// The application's address book: its groups, the contacts of its local file and those of the
// system address book. The server contacts stay in their accounts' Contacts and count as part of
// the book whenever an account is given. Positions run over the groups, then the local, then the
// system contacts, then the given account's server contacts, each list in its own order. The
// local file and the system address book are read at the first Load; the file is written only
// by a book that read it.
// Notices: "ItemAdded" and "ItemRemoved" with the item as source, "AllItemsAdded" and "File"
// with the book as source.
class FXAddressBook : public FXFolder {
public:
    FXAddressBook() = default;
    // Sets the file and nothing else.
    explicit FXAddressBook(const QString& file) : mFile(file) {}

    // Load, then AppendInternal.
    void Append(const std::shared_ptr<FXObject>& item) override;
    // Load, then files the local and system contacts with one "AllItemsAdded"; contacts of
    // another kind are logged and left out.
    virtual void AppendManyContacts(const QList<std::shared_ptr<FXContact>>& contacts);
    // Removes every system, then every local contact, each list from its last.
    void Empty() override;
    // Reads the local file once, when it could be read whole or set aside, and brings the
    // system contacts in line with "LoadSystemAddressBook": a failed system load is reported
    // and tried again at the next call. True only for the call that read the file.
    bool Load() override;
    // Writes the local contacts in place of the file when the book read it.
    void Save() override;
    // Names the book after the file, sends "File", and on a loaded book replaces the groups
    // and local contacts by the new file's.
    virtual void SetFile(const QString& file);
    // Writes the local contacts to the file as tab-delimited text for other programs.
    virtual void SaveAsTabDelimited(const QString& file) const;

    // Takes a group or a contact of any source out of the book; a removed contact becomes
    // unattached and leaves its groups. Anything the book does not hold is ignored.
    void Remove(const std::shared_ptr<FXObject>& item) override;
    // The number of positions, with the account's server contacts when an account is given.
    virtual int Count(const FXAccount* account) const;
    std::shared_ptr<FXObject> Item(int position) const override { return Item(position, nullptr); }
    // None past the end; a negative position is an error.
    virtual std::shared_ptr<FXAddressBookItem> Item(int position, const FXAccount* account) const;
    // A server contact's position is the one that Item gives it with its own account.
    int IndexOf(const FXObject* item) const override;
    // The first group of that name, letter case ignored.
    virtual std::shared_ptr<FXContactGroup> Group(const QString& name) const;
    // Called by a group of the book when its name changed.
    void GroupRenamed() { mGroupsByNameStale = true; }

    // Replaces the account's server contacts with those of a downloaded list; with the setting
    // "LoadServerAddressBook" off it only removes them. A list whose header line names no
    // contact column is refused before anything changes.
    virtual void LoadServerContacts(FXAccount& account, const QString& text);
    // Removes the account's server contacts, the last first, each from its groups too.
    virtual void UnloadServerContacts(FXAccount& account);

    // Files a local (kind 1) or system (kind 3) contact or a group, with "ItemAdded"; ignores
    // anything else. Used by the readers of the book's own sources.
    void AppendInternal(const std::shared_ptr<FXObject>& item);

    QString GetFile() const { return mFile; }
    // The name the user sees: the book's Name, or its file's title for a book without one.
    QString ShownName() const;
    // The file's location as the address books list stores it.
    QString Filepath() const { return mFilepath; }
    void SetFilepath(const QString& value) { mFilepath = value; }
    // Where a load set aside a file it could not read; empty when none was.
    QString SetAsideCopy() const { return mSetAsideCopy; }
    // The accounts whose server contacts count as the book's, in the session's order; none
    // without one. The registry must outlive the book's use of it.
    void SetAccounts(const FXAccountRegistry* accounts) { mAccounts = accounts; }

private:
    QList<std::shared_ptr<FXAccount>> Accounts() const;

    void RemoveGroupMembers(FXContactGroup& group);
    static QString GroupKey(const QString& name) { return name.toCaseFolded(); }
    void IndexGroups() const;
    // The local file's reader and writer: a file that cannot be read whole is set aside before
    // anything is read from it, so that no save can write over it.
    void LoadLocalContacts();
    void SaveLocalContacts();
    QString FormatLocalHeaders(const FXAddressBookHeaders& headers) const;
    QString FormatContact(const FXContact& contact, const FXAddressBookHeaders& headers) const;
    // The contacts of the system address book's folder; false, after reporting it, when the
    // folder could not be read.
    bool LoadSystemContacts();
    void UnloadSystemContacts();
    // The line readers of tab-delimited contact sources; with an account, the line comes from
    // that account's server list and its names are recorded under the account's session.
    FXAddressBookHeaders ParseHeaders(const FXAccount* account, const QString& line);
    // The contact comes back in no list of the book, already a member of the groups its line
    // names; groups the book lacked are filed in it.
    std::shared_ptr<FXContact> ParseContact(const QString& line, const FXAddressBookHeaders& headers);
    void ParseGroups(const QStringList& names, const std::shared_ptr<FXContact>& contact);
    // The names of the contact's groups, in its joining order.
    static QStringList GroupNames(const FXContact& contact);

    const FXAccountRegistry* mAccounts = nullptr;
    QString mFile;
    QString mFilepath;
    QString mSetAsideCopy;
    bool mLoaded = false;
    bool mSystemContactsLoaded = false;
    QList<std::shared_ptr<FXContactGroup>> mGroups;
    // The groups by case-folded name, each list in the order of mGroups; rebuilt after a rename.
    mutable QHash<QString, QList<std::shared_ptr<FXContactGroup>>> mGroupsByName;
    mutable bool mGroupsByNameStale = false;
    QList<std::shared_ptr<FXContact>> mLocalContacts;
    QList<std::shared_ptr<FXContact>> mSystemContacts;
};
