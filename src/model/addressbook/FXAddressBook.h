#pragma once

#include "FXAddressBookItem.h"
#include "model/FXFolder.h"

#include <QList>
#include <QString>

#include <memory>

class FXAccount;
class FXAddressBookHeaders;
class FXContact;
class FXContactGroup;

// The application's address book: its groups, the contacts of its local file and those of the
// system address book. The server contacts stay in their accounts' Contacts and count as part of
// the book whenever an account is given. Positions run over the groups, then the local, then the
// system contacts, then the given account's server contacts, each list in its own order.
// Notices: "ItemAdded" and "ItemRemoved" with the item as source.
class FXAddressBook : public FXFolder {
public:
    FXAddressBook() = default;
    // Sets the file and nothing else.
    explicit FXAddressBook(const QString& file) : mFile(file) {}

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
    // The file's location as the address books list stores it.
    QString Filepath() const { return mFilepath; }
    void SetFilepath(const QString& value) { mFilepath = value; }

private:
    void RemoveGroupMembers(FXContactGroup& group);
    // The line readers of tab-delimited contact sources; with an account, the line comes from
    // that account's server list and its names are recorded under the account's session.
    FXAddressBookHeaders ParseHeaders(const FXAccount* account, const QString& line);
    // The contact comes back in no list of the book, already a member of the groups its line
    // names; groups the book lacked are filed in it.
    std::shared_ptr<FXContact> ParseContact(const QString& line, const FXAddressBookHeaders& headers);
    void ParseGroups(const QString& text, const std::shared_ptr<FXContact>& contact);

    QString mFile;
    QString mFilepath;
    QList<std::shared_ptr<FXContactGroup>> mGroups;
    QList<std::shared_ptr<FXContact>> mLocalContacts;
    QList<std::shared_ptr<FXContact>> mSystemContacts;
};
