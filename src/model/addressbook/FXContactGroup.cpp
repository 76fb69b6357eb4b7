/*
 * Keeps both sides of group membership in step. Append enters the group in the contact's list and
 * the contact in its own; each removal ends in Remove(int), which undoes both, sends the notice
 * and takes an emptied group out of its book. Positions refer to the list as it stands at the
 * call, so one obtained before a yield may no longer fit after it. Appending and removing need the
 * group to be owned by a shared_ptr, since both call shared_from_this.
 */
#include "FXContactGroup.h"

#include "FXAddressBook.h"
#include "FXContact.h"
#include "base/ExceptionExtensions.h"
#include "model/FXChangeHints.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

void FXContactGroup::Append(const std::shared_ptr<FXContact>& contact) {
    try {
        if (!contact)
            throw NilObjectException(QStringLiteral("No contact to append to the group"));
        // Appending a contact twice makes two entries on each side, and it then takes two removals
        // to undo.
        contact->Groups()->append(std::static_pointer_cast<FXContactGroup>(shared_from_this()));
        mContacts.append(contact);
        Changed(nullptr, FXChangeHints::ContactAdded);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXContactGroup> FXContactGroup::Clone() {
    auto clone = std::make_shared<FXContactGroup>();
    // The clone has no parent yet, so naming it tells no book.
    clone->SetName(mName);
    // A copy of the list: the yields may let others change the members meanwhile.
    const QList<std::shared_ptr<FXContact>> members = mContacts;
    for (const std::shared_ptr<FXContact>& member : members) {
        // Joining is two-sided, so each member now lists the clone as well as this group.
        clone->Append(member);
        platform::Yield();
    }
    return clone;
}

std::shared_ptr<FXContact> FXContactGroup::Contact(int position) const {
    try {
        CheckPosition(position);
        return mContacts.at(position);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

int FXContactGroup::Count() const {
    try {
        return int(mContacts.size());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXContactGroup::DeleteAllContacts() {
    try {
        // The size is read anew in each pass, because the yield may let others change the members.
        while (!mContacts.isEmpty()) {
            Remove(int(mContacts.size()) - 1);
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

int FXContactGroup::IndexOf(const FXContact* contact) const {
    try {
        for (int i = 0; i < mContacts.size(); ++i) {
            if (mContacts.at(i).get() == contact)
                return i;
        }
        return -1;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXContactGroup::SetName(const QString& name) {
    try {
        // A change of letter case is a rename too; only the book's lookup ignores case.
        if (name == mName)
            return;
        mName = name;
        // The book hears of the rename before the general notice goes out, and both come after the
        // new name is stored.
        if (const auto book = std::dynamic_pointer_cast<FXAddressBook>(Parent()))
            book->GroupRenamed();
        Changed(nullptr, FXChangeHints::Name);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXContactGroup::Remove(const std::shared_ptr<FXContact>& contact) {
    try {
        // A null contact also gives -1, since Append lets none in, and is ignored.
        const int position = IndexOf(contact.get());
        if (position != -1)
            Remove(position);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXContactGroup::Remove(int position) {
    try {
        CheckPosition(position);
        // Leaving the book below may drop the book's hold on this group.
        const std::shared_ptr<FXObject> self = shared_from_this();
        // Keeps the member alive to the end of the call, as the group's list may hold its last
        // reference.
        const std::shared_ptr<FXContact> member = mContacts.at(position);
        FXContactGroupList& groups = *member->Groups();
        for (int i = 0; i < groups.size(); ++i) {
            // An expired reference locks to null and never matches. The search stops at the first
            // match, so one membership entry goes for the one position removed.
            if (groups.at(i).lock().get() == this) {
                groups.removeAt(i);
                break;
            }
        }
        mContacts.removeAt(position);
        // Sent once both lists have dropped the membership, so that no listener finds only one
        // side changed.
        Changed(nullptr, FXChangeHints::ContactRemoved);
        if (!mContacts.isEmpty())
            return;
        if (const auto book = std::dynamic_pointer_cast<FXAddressBook>(Parent()))
            book->Remove(self);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXContactGroup::CheckPosition(int position) const {
    // Valid positions run from 0 to Count() - 1, so an empty group has none.
    if (position < 0 || position >= mContacts.size())
        throw OutOfBoundsException(QStringLiteral("No member at position %1 of %2 in the group")
                                       .arg(position)
                                       .arg(mContacts.size()));
}
