#include "FXAddressBook.h"

#include "FXAddressBookHeaders.h"
#include "FXContact.h"
#include "FXContactGroup.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/Utils.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXChangeHints.h"
#include "model/FXPreferences.h"
#include "model/FXProtocolSettings.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <QFileInfo>

namespace {

template <typename T> int IndexIn(const QList<std::shared_ptr<T>>& list, const FXObject* item) {
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).get() == item)
            return i;
    }
    return -1;
}

// Blanks and line ends only: a tab at either end is an empty first or last field.
QString TrimmedLine(const QString& text) {
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\r' || c == u'\n';
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// An error page or any other text in place of a contact list names none of the columns.
bool NamesAContactColumn(const QString& headerLine) {
    for (const QString& name : headerLine.split(u'\t')) {
        if (FXAddressBookHeaders::ColumnNamed(name))
            return true;
    }
    return false;
}

} // namespace

void FXAddressBook::AppendInternal(const std::shared_ptr<FXObject>& item) {
    try {
        if (const auto contact = std::dynamic_pointer_cast<FXContact>(item)) {
            if (contact->Kind() == FXContact::KindLocal)
                mLocalContacts.append(contact);
            else if (contact->Kind() == FXContact::KindSystem)
                mSystemContacts.append(contact);
            else
                return;
        } else if (const auto group = std::dynamic_pointer_cast<FXContactGroup>(item)) {
            mGroups.append(group);
            if (!mGroupsByNameStale)
                mGroupsByName[GroupKey(group->Name())].append(group);
        } else {
            return;
        }
        FXFolder::Append(item);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::Remove(const std::shared_ptr<FXObject>& item) {
    try {
        if (const auto group = std::dynamic_pointer_cast<FXContactGroup>(item)) {
            const int index = IndexIn(mGroups, group.get());
            if (index == -1)
                return;
            mGroups.removeAt(index);
            if (!mGroupsByNameStale) {
                const auto named = mGroupsByName.find(GroupKey(group->Name()));
                if (named != mGroupsByName.end()) {
                    named->removeOne(group);
                    if (named->isEmpty())
                        mGroupsByName.erase(named);
                }
            }
            FXFolder::Remove(group);
            RemoveGroupMembers(*group);
            return;
        }
        const auto contact = std::dynamic_pointer_cast<FXContact>(item);
        if (!contact)
            return;
        QList<std::shared_ptr<FXContact>>* holder = nullptr;
        for (QList<std::shared_ptr<FXContact>>* list : {&mLocalContacts, &mSystemContacts}) {
            if (IndexIn(*list, contact.get()) != -1) {
                holder = list;
                break;
            }
        }
        // The accounts in the application's order; each stays held while the walk yields.
        const QList<std::shared_ptr<FXAccount>> accounts =
            holder ? QList<std::shared_ptr<FXAccount>>() : Accounts();
        for (const std::shared_ptr<FXAccount>& account : accounts) {
            if (account && IndexIn(account->Contacts(), contact.get()) != -1) {
                holder = &account->Contacts();
                break;
            }
            platform::Yield();
        }
        if (!holder)
            return;
        holder->removeAt(IndexIn(*holder, contact.get()));
        FXFolder::Remove(contact);
        contact->SetKind(FXContact::KindUnattached);
        contact->LeaveGroups();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::RemoveGroupMembers(FXContactGroup& group) {
    for (int i = group.Count() - 1; i >= 0; --i)
        group.Remove(i);
}

QList<std::shared_ptr<FXAccount>> FXAddressBook::Accounts() const {
    return mAccounts ? mAccounts->Accounts() : QList<std::shared_ptr<FXAccount>>();
}

int FXAddressBook::Count(const FXAccount* account) const {
    try {
        const qsizetype own = mGroups.size() + mLocalContacts.size() + mSystemContacts.size();
        return int(own + (account ? account->Contacts().size() : 0));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXAddressBookItem> FXAddressBook::Item(int position, const FXAccount* account) const {
    try {
        if (position < 0)
            throw OutOfBoundsException(QStringLiteral("No address book item at position %1").arg(position));
        qsizetype index = position;
        if (index < mGroups.size())
            return mGroups.at(index);
        index -= mGroups.size();
        if (index < mLocalContacts.size())
            return mLocalContacts.at(index);
        index -= mLocalContacts.size();
        if (index < mSystemContacts.size())
            return mSystemContacts.at(index);
        index -= mSystemContacts.size();
        if (account && index < account->Contacts().size())
            return account->Contacts().at(index);
        return nullptr;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

int FXAddressBook::IndexOf(const FXObject* item) const {
    try {
        if (dynamic_cast<const FXContactGroup*>(item))
            return IndexIn(mGroups, item);
        if (!dynamic_cast<const FXContact*>(item))
            return -1;
        const int groups = int(mGroups.size());
        if (const int index = IndexIn(mLocalContacts, item); index != -1)
            return groups + index;
        const int locals = int(mLocalContacts.size());
        if (const int index = IndexIn(mSystemContacts, item); index != -1)
            return groups + locals + index;
        const int own = groups + locals + int(mSystemContacts.size());
        for (const std::shared_ptr<FXAccount>& account : Accounts()) {
            if (!account)
                continue;
            if (const int index = IndexIn(account->Contacts(), item); index != -1)
                return own + index;
        }
        return -1;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXContactGroup> FXAddressBook::Group(const QString& name) const {
    try {
        // A server list names a group on every line: a walk over the groups would make reading
        // it quadratic.
        if (mGroupsByNameStale)
            IndexGroups();
        const auto named = mGroupsByName.constFind(GroupKey(name));
        return named == mGroupsByName.constEnd() ? nullptr : named->first();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::IndexGroups() const {
    mGroupsByName.clear();
    for (const std::shared_ptr<FXContactGroup>& group : mGroups)
        mGroupsByName[GroupKey(group->Name())].append(group);
    mGroupsByNameStale = false;
}

void FXAddressBook::Append(const std::shared_ptr<FXObject>& item) {
    try {
        Load();
        AppendInternal(item);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::AppendManyContacts(const QList<std::shared_ptr<FXContact>>& contacts) {
    try {
        Load();
        const std::shared_ptr<FXObject> self = shared_from_this();
        for (const std::shared_ptr<FXContact>& contact : contacts) {
            if (!contact) {
                AppServices::Log(QStringLiteral("Left out a missing contact of a batch"));
            } else if (contact->Kind() == FXContact::KindLocal || contact->Kind() == FXContact::KindSystem) {
                (contact->Kind() == FXContact::KindLocal ? mLocalContacts : mSystemContacts).append(contact);
                contact->SetParent(self);
            } else {
                AppServices::Log(
                    QStringLiteral("Left out the contact %1 of a batch: its kind %2 is not the book's own")
                        .arg(contact->Value(QStringLiteral("FullName")).toString())
                        .arg(contact->Kind()));
            }
            platform::Yield();
        }
        Changed(nullptr, FXChangeHints::AllItemsAdded);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::Empty() {
    try {
        for (QList<std::shared_ptr<FXContact>>* list : {&mSystemContacts, &mLocalContacts}) {
            while (!list->isEmpty()) {
                Remove(list->last());
                platform::Yield();
            }
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBook::Load() {
    try {
        const FXPreferences* preferences = AppServices::Preferences();
        const bool system =
            preferences && preferences->BooleanSetting(QStringLiteral("LoadSystemAddressBook"));
        bool first = false;
        if (!mLoaded) {
            LoadLocalContacts();
            mLoaded = true;
            first = true;
        }
        if (system && !mSystemContactsLoaded)
            mSystemContactsLoaded = LoadSystemContacts();
        else if (!system && mSystemContactsLoaded)
            UnloadSystemContacts();
        return first;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::Save() {
    try {
        if (mLoaded)
            SaveLocalContacts();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXAddressBook::ShownName() const {
    return Name().isEmpty() ? Utils::FileTitle(QFileInfo(mFile).fileName()) : Name();
}

void FXAddressBook::SetFile(const QString& file) {
    try {
        mFile = file;
        if (!file.isEmpty())
            SetName(Utils::FileTitle(QFileInfo(file).fileName()));
        Changed(nullptr, FXChangeHints::File);
        if (!mLoaded)
            return;
        while (!mGroups.isEmpty())
            Remove(mGroups.last());
        while (!mLocalContacts.isEmpty())
            Remove(mLocalContacts.last());
        // Until the new file is read whole, a save must not write over it.
        mLoaded = false;
        LoadLocalContacts();
        mLoaded = true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::LoadServerContacts(FXAccount& account, const QString& text) {
    try {
        const QString body = TrimmedLine(text);
        const QStringList lines = body.isEmpty() ? QStringList() : body.split(u'\n');
        if (!lines.isEmpty() && !NamesAContactColumn(TrimmedLine(lines.first())))
            throw UnsupportedFormatException(
                QStringLiteral("The server address book of %1 is no contact list").arg(account.Name()));
        UnloadServerContacts(account);
        if (!FXProtocolSettings::Enabled(QStringLiteral("LoadServerAddressBook")) || lines.isEmpty())
            return;
        const FXAddressBookHeaders headers = ParseHeaders(&account, TrimmedLine(lines.first()));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString line = TrimmedLine(lines.at(i));
            if (!line.isEmpty()) {
                const std::shared_ptr<FXContact> contact = ParseContact(line, headers);
                contact->SetKind(FXContact::KindServer);
                account.Contacts().append(contact);
                Changed(contact.get(), FXChangeHints::ItemAdded);
            }
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::UnloadServerContacts(FXAccount& account) {
    try {
        QList<std::shared_ptr<FXContact>>& contacts = account.Contacts();
        while (!contacts.isEmpty()) {
            const std::shared_ptr<FXContact> contact = contacts.takeLast();
            Changed(contact.get(), FXChangeHints::ItemRemoved);
            // The next download files new objects in the same groups by name; the old ones
            // would stay there as stale duplicates.
            contact->LeaveGroups();
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
