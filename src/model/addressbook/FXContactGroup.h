#pragma once

#include "FXAddressBookItem.h"

#include <QList>
#include <QString>

#include <memory>

class FXContact;

// A named set of contacts of any kind. Membership is kept on both sides: the group holds its
// members, each member lists the group among its Groups; only these operations change either.
// A group filed in an address book leaves it when its last member leaves.
class FXContactGroup : public FXAddressBookItem {
public:
    bool Deletable() const override { return true; }

    // Appends without testing for an earlier membership; sends "ContactAdded".
    virtual void Append(const std::shared_ptr<FXContact>& contact);
    // A group of the same name with the same member objects, in no address book.
    virtual std::shared_ptr<FXContactGroup> Clone();
    virtual std::shared_ptr<FXContact> Contact(int position) const;
    virtual int Count() const;
    // Every member leaves, the last first.
    virtual void DeleteAllContacts();
    // By identity: the position of the first occurrence, -1 when not a member.
    virtual int IndexOf(const FXContact* contact) const;
    virtual QString Name() const { return mName; }
    // Stores a name that differs, also in letter case only, and sends "Name".
    virtual void SetName(const QString& name);
    // Nothing happens when the contact is not a member.
    virtual void Remove(const std::shared_ptr<FXContact>& contact);
    // Sends "ContactRemoved".
    virtual void Remove(int position);

private:
    void CheckPosition(int position) const;

    QList<std::shared_ptr<FXContact>> mContacts;
    QString mName;
};
