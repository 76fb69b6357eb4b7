/*
 * Feeds a list view from the address book as one account sees it and carries contacts onto groups
 * by drag and drop. RowCount and ModelObjectAt supply the items, Filter tells which to hide and
 * CompareRows settles the order of groups and contacts; cell texts and member rows come from the
 * shared column table in Rows(). Drag packs the selection under numbered keys, which Drop reads
 * back, checks and turns into group members before it saves the book. Exceptions caught in the
 * overrides go to ExceptionExtensions::Cascade.
 */
#include "FXAddressBookController.h"

#include "actions/FXGroupMemberNote.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"
#include "windows/FXAddressBookRows.h"

#include <QStringList>

namespace {

// Drag and Drop must build the same keys; numbers start at 1, as in Item1.
QString ItemKey(int number) {
    return QStringLiteral("Item") + QString::number(number);
}

// The browser's columns and the filter row's codes that test them.
const FXAddressBookRows& Rows() {
    // Built at the first call and shared by every controller. The order has to match
    // ColumnHeadings, and the number of entries ColumnCount, which is 4.
    static const FXAddressBookRows rows{{"FullName", FXAddressBookController::NameField},
                                        {"Company", FXAddressBookController::CompanyField},
                                        {"FullFaxNumber", FXAddressBookController::FaxNumberField},
                                        {"Category", FXAddressBookController::CategoryField}};
    return rows;
}

} // namespace

FXAddressBookController::FXAddressBookController(const std::shared_ptr<FXAccount>& account,
                                                 const FXSessionContext& session)
    : FXFolderController(QStringLiteral("AddressBook"), session), mAccount(account) {
    SetModel(std::static_pointer_cast<FXObject>(AppServices::AddressBook()));
    Hierarchical = true;
    LoadSortSettings();
    // The name code belongs to the first column, so a new list's filter tests groups by their
    // names rather than hiding them.
    FilterField = NameField;
    FilterCondition = StartsWith;
}

FXAddressBook* FXAddressBookController::Book() const {
    return dynamic_cast<FXAddressBook*>(Model());
}

QString FXAddressBookController::ColumnHeadings() {
    return Headings(
        {"BrowserNameColumn", "BrowserCompanyColumn", "BrowserFaxNumberColumn", "BrowserCategoryColumn"});
}

int FXAddressBookController::RowCount() {
    try {
        // Count here and Item in ModelObjectAt take the same account, so an index below this count
        // refers to the same set of items. Without a book the list is empty.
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
        Rows().CellData(object, column, text, tag);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QIcon FXAddressBookController::ObjectIcon(FXObject* object) {
    try {
        return FXAddressBookRows::ObjectIcon(object);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBookController::IsFolder(FXObject* object) {
    return FXAddressBookRows::IsGroup(object);
}

void FXAddressBookController::ExpandRow(int row) {
    try {
        // The cast gives null for a row that is no group, and nothing is added.
        const auto group = std::dynamic_pointer_cast<FXContactGroup>(ViewObjectAt(row));
        if (group && View())
            Rows().AppendMembers(*View(), group);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBookController::UpdateView(FXObject* source, const QString& hint) {
    try {
        // The base class goes first and its answer is returned; refilling member rows does not
        // change it.
        const bool handled = FXFolderController::UpdateView(source, hint);
        // A member row stands for its membership, not the contact: it follows the contact's values
        // here.
        const auto* contact = dynamic_cast<const FXContact*>(source);
        if (contact && View() && hint != FXChangeHints::ItemAdded && hint != FXChangeHints::ItemRemoved)
            Rows().UpdateMembers(*View(), *contact);
        return handled;
    } catch (...) {
        ExceptionExtensions::Cascade({hint});
    }
}

bool FXAddressBookController::CompareRows(int row1, int row2, int /*column*/, int& result) {
    try {
        return FXAddressBookRows::GroupsFirst(ViewObjectAt(row1).get(), ViewObjectAt(row2).get(),
                                              SortAscending, result);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBookController::Filter(FXObject* object) {
    try {
        // The account test comes first and does not depend on the filter being enabled: a server
        // contact of another account stays hidden even with the filter off.
        return FXAddressBookRows::OfAnotherAccount(object, mAccount.get()) || Rows().Hides(*this, object);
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
                // Numbers count selected rows, not list rows: with rows 2 and 5 selected the drag
                // holds Item1, Item2 and an ItemCount of 2. Objects are stored whatever their
                // type; Drop does the checking.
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
        // A drag without an ItemCount reads as 0, so the loop is skipped. One entry that is
        // missing or no contact ends the whole drop.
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
        // A refusal returns before the first Append, so the group stays as it was. Without a view
        // a null window is passed.
        if (FXGroupMemberNote::Refuse(contacts, group->Name(),
                                      View() ? qobject_cast<FXWindow*>(View()->window()) : nullptr))
            return;
        // A member dropped again stays one member, so a fax to the group reaches it once.
        for (const std::shared_ptr<FXContact>& contact : std::as_const(contacts)) {
            // Tested against the group as it grows, so a contact that the drag lists twice also
            // joins once.
            if (group->IndexOf(contact.get()) < 0)
                group->Append(contact);
        }
        // On disk at once: a crash before the quit's save would lose the new members.
        if (FXAddressBook* book = Book())
            book->Save();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
