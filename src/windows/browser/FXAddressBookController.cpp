#include "FXAddressBookController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/resources/FXPictures.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"

#include <QPixmap>
#include <QStringList>

#include <algorithm>

namespace {

QString ItemKey(int number) {
    return QStringLiteral("Item") + QString::number(number);
}

// The column whose text a filter field tests; -1 for a field the list does not offer.
int ColumnOfField(int field) {
    switch (field) {
    case FXAddressBookController::NameField:
        return 0;
    case FXAddressBookController::CompanyField:
        return 1;
    case FXAddressBookController::FaxNumberField:
        return 2;
    case FXAddressBookController::CategoryField:
        return 3;
    default:
        return -1;
    }
}

QIcon IconOf(const QImage& picture) {
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

} // namespace

FXAddressBookController::FXAddressBookController(const std::shared_ptr<FXAccount>& account)
    : FXFolderController(QStringLiteral("AddressBook")), mAccount(account) {
    SetModel(std::static_pointer_cast<FXObject>(AppServices::AddressBook()));
    Hierarchical = true;
    LoadSortSettings();
    FilterField = NameField;
    FilterCondition = StartsWith;
}

FXAddressBook* FXAddressBookController::Book() const {
    return dynamic_cast<FXAddressBook*>(Model());
}

bool FXAddressBookController::OfAnotherAccount(const FXContact& contact) const {
    if (contact.Kind() != FXContact::KindServer)
        return false;
    if (!mAccount)
        return true;
    const QList<std::shared_ptr<FXContact>>& shown = mAccount->Contacts();
    return std::none_of(shown.begin(), shown.end(), [&](const auto& each) { return each.get() == &contact; });
}

QString FXAddressBookController::ContactText(const FXContact& contact, int column) {
    switch (column) {
    case 0:
        return contact.Value(QStringLiteral("FullName")).toString();
    case 1:
        return contact.Value(QStringLiteral("Company")).toString();
    case 2:
        return contact.FullFaxNumber();
    case 3:
        return contact.Value(QStringLiteral("Category")).toString();
    default:
        return {};
    }
}

QIcon FXAddressBookController::KindIcon(int kind) {
    switch (kind) {
    case FXContact::KindLocal:
        return IconOf(ContactIcon());
    case FXContact::KindServer:
        return IconOf(ServerContactIcon());
    case FXContact::KindSystem:
        return IconOf(SystemContactIcon());
    default:
        return {};
    }
}

QString FXAddressBookController::ColumnHeadings() {
    return Headings(
        {"BrowserNameColumn", "BrowserCompanyColumn", "BrowserFaxNumberColumn", "BrowserCategoryColumn"});
}

int FXAddressBookController::RowCount() {
    try {
        const FXAddressBook* book = Book();
        return book ? book->Count(mAccount.get()) : 0;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXObject> FXAddressBookController::ModelObjectAt(int index) {
    try {
        const FXAddressBook* book = Book();
        return book ? book->Item(index, mAccount.get()) : nullptr;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBookController::CellData(FXObject* object, int column, QString& text, QVariant& tag) {
    try {
        if (const auto* contact = dynamic_cast<const FXContact*>(object)) {
            text = ContactText(*contact, column);
            tag = column == 0 ? QVariant::fromValue(object->shared_from_this()) : QVariant();
        } else if (const auto* group = dynamic_cast<const FXContactGroup*>(object)) {
            text = column == 0 ? group->Name() : QString();
            tag = column == 0 ? QVariant::fromValue(object->shared_from_this()) : QVariant();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QIcon FXAddressBookController::ObjectIcon(FXObject* object) {
    try {
        if (dynamic_cast<const FXContactGroup*>(object))
            return IconOf(ContactGroupIcon());
        if (const auto* contact = dynamic_cast<const FXContact*>(object))
            return KindIcon(contact->Kind());
        return {};
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBookController::IsFolder(FXObject* object) {
    return dynamic_cast<const FXContactGroup*>(object) != nullptr;
}

void FXAddressBookController::ExpandRow(int row) {
    try {
        const auto group = std::dynamic_pointer_cast<FXContactGroup>(ViewObjectAt(row));
        if (!group || !View())
            return;
        FXListBox& view = *View();
        for (int index = 0; index < group->Count(); ++index) {
            const std::shared_ptr<FXContact> member = group->Contact(index);
            auto membership = std::make_shared<FXGroupedContact>();
            membership->SetContact(member);
            membership->SetGroup(group);
            // The kit places rows added while a group opens below it.
            const int child = view.InsertRow(-1, false, membership);
            view.SetRowPicture(child, KindIcon(member->Kind()));
            for (int column = 0; column < ColumnCount(); ++column)
                view.SetCell(child, column, ContactText(*member, column));
            view.SetCellTag(child, 0, QVariant::fromValue(std::static_pointer_cast<FXObject>(membership)));
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBookController::CompareRows(int row1, int row2, int /*column*/, int& result) {
    try {
        const std::shared_ptr<FXObject> first = ViewObjectAt(row1);
        const std::shared_ptr<FXObject> second = ViewObjectAt(row2);
        const bool firstGroup = dynamic_cast<const FXContactGroup*>(first.get());
        const bool secondGroup = dynamic_cast<const FXContactGroup*>(second.get());
        const bool firstContact = dynamic_cast<const FXContact*>(first.get());
        const bool secondContact = dynamic_cast<const FXContact*>(second.get());
        // The list reverses a result for a descending sort, so the sign follows the direction.
        const int groupFirst = SortAscending ? -1 : 1;
        if (firstGroup && secondContact) {
            result = groupFirst;
            return true;
        }
        if (firstContact && secondGroup) {
            result = -groupFirst;
            return true;
        }
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBookController::Filter(FXObject* object) {
    try {
        const auto* contact = dynamic_cast<const FXContact*>(object);
        // Every account's server contacts announce themselves through the one book.
        if (contact && OfAnotherAccount(*contact))
            return true;
        if (!dynamic_cast<const FXAddressBookItem*>(object) || !FilterIsEnabled())
            return false;
        if (contact) {
            const int column = ColumnOfField(FilterField);
            return column >= 0 && FilterStringField(ContactText(*contact, column));
        }
        if (const auto* group = dynamic_cast<const FXContactGroup*>(object))
            return FilterField != NameField || FilterStringField(group->Name());
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBookController::Draggable(int row) {
    try {
        return dynamic_cast<const FXContact*>(ViewObjectAt(row).get()) != nullptr;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBookController::Drag(FXDrag& drag) {
    try {
        int count = 0;
        if (View()) {
            for (int row = 0; row < View()->RowCount(); ++row) {
                if (View()->Selected(row))
                    drag.SetItem(ItemKey(++count), QVariant::fromValue(ViewObjectAt(row)));
            }
        }
        drag.SetItem(QStringLiteral("ItemCount"), count);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBookController::Droppable(int row) {
    try {
        return dynamic_cast<const FXContactGroup*>(ViewObjectAt(row).get()) != nullptr;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBookController::Drop(const std::shared_ptr<FXDrag>& drag, int row) {
    try {
        if (!drag)
            return;
        // Everything is checked before the first member joins, so a drop is applied whole or not
        // at all.
        const int count = drag->Item(QStringLiteral("ItemCount")).toInt();
        QList<std::shared_ptr<FXContact>> contacts;
        for (int number = 1; number <= count; ++number) {
            auto contact = std::dynamic_pointer_cast<FXContact>(
                drag->Item(ItemKey(number)).value<std::shared_ptr<FXObject>>());
            if (!contact)
                return;
            contacts << contact;
        }
        const auto group = std::dynamic_pointer_cast<FXContactGroup>(ViewObjectAt(row));
        if (!group)
            return;
        // A member dropped again stays one member, so a fax to the group reaches it once.
        for (const std::shared_ptr<FXContact>& contact : contacts) {
            if (group->IndexOf(contact.get()) < 0)
                group->Append(contact);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
