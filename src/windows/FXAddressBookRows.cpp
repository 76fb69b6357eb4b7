/*
 * Turns contacts and groups into list rows for a given set of columns. CellData tags a row's first
 * cell with the item itself, while AppendMembers tags a member row with a membership object that
 * joins contact and group; UpdateMembers later finds the rows to refill by that tag. A contact's
 * texts for display and for filtering both come from ContactText, so the two agree. The static
 * methods need no columns and decide icons, group order and account membership from an object's
 * dynamic type.
 */
#include "FXAddressBookRows.h"

#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/resources/FXPictures.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListFilter.h"

#include <QPixmap>

#include <algorithm>

namespace {

QIcon IconOf(const QImage& picture) {
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

} // namespace

QString FXAddressBookRows::ContactText(const FXContact& contact, int column) const {
    if (column < 0 || column >= ColumnCount())
        return {};
    const QLatin1String field(mColumns[size_t(column)].field);
    if (field.isEmpty())
        return {};
    // This number comes from the contact's own method; other names are looked up as fields with
    // Value.
    if (field == QLatin1String("FullFaxNumber"))
        return contact.FullFaxNumber();
    return contact.Value(field).toString();
}

void FXAddressBookRows::CellData(FXObject* object, int column, QString& text, QVariant& tag) const {
    if (column < 0 || column >= ColumnCount())
        return;
    if (const auto* contact = dynamic_cast<const FXContact*>(object))
        text = ContactText(*contact, column);
    else if (const auto* group = dynamic_cast<const FXContactGroup*>(object))
        text = column == 0 ? group->Name() : QString();
    else
        return;
    // shared_from_this needs an object that a shared_ptr already owns; otherwise it throws. Cells
    // beyond the first get an empty tag.
    tag = column == 0 ? QVariant::fromValue(object->shared_from_this()) : QVariant();
}

QList<int> FXAddressBookRows::AppendMembers(FXListBox& view,
                                            const std::shared_ptr<FXContactGroup>& group) const {
    QList<int> rows;
    for (int index = 0; index < group->Count(); ++index) {
        const std::shared_ptr<FXContact> member = group->Contact(index);
        auto membership = std::make_shared<FXGroupedContact>();
        membership->SetContact(member);
        membership->SetGroup(group);
        // The kit places rows added while a group opens below it.
        const int child = view.InsertRow(-1, false, membership);
        FillMember(view, child, *member);
        // Stored as a pointer to FXObject because UpdateMembers asks the variant for exactly that
        // type; a pointer to the membership type would read back as null.
        view.SetCellTag(child, 0, QVariant::fromValue(std::static_pointer_cast<FXObject>(membership)));
        rows << child;
    }
    return rows;
}

void FXAddressBookRows::UpdateMembers(FXListBox& view, const FXContact& contact) const {
    for (int row = 0; row < view.RowCount(); ++row) {
        // Rows with another kind of tag, or none, give null here and are passed over. A contact in
        // two opened groups has two such rows, so the scan goes on after a match.
        const auto membership = std::dynamic_pointer_cast<FXGroupedContact>(
            view.CellTag(row, 0).value<std::shared_ptr<FXObject>>());
        if (membership && membership->Contact().get() == &contact)
            FillMember(view, row, contact);
    }
}

void FXAddressBookRows::FillMember(FXListBox& view, int row, const FXContact& member) const {
    view.SetRowPicture(row, KindIcon(member.Kind()));
    // A column that the list fills itself keeps what it shows.
    for (int column = 0; column < ColumnCount(); ++column) {
        if (*mColumns[size_t(column)].field)
            view.SetCell(row, column, ContactText(member, column));
    }
}

bool FXAddressBookRows::Hides(const FXListFilter& filter, const FXObject* object) const {
    try {
        if (!filter.FilterIsEnabled())
            return false;
        if (const auto* contact = dynamic_cast<const FXContact*>(object)) {
            // Code 0 means no filter, so a filter field of 0 must not match such a column. With
            // columns coded 9, 10, 3 and 11, a filter field of 10 finds index 1, and that column's
            // text is tested.
            const auto tested = std::find_if(mColumns.begin(), mColumns.end(), [&](const Column& column) {
                return column.filterField != 0 && column.filterField == filter.FilterField;
            });
            return tested != mColumns.end() &&
                   filter.FilterStringField(ContactText(*contact, int(tested - mColumns.begin())));
        }
        if (const auto* group = dynamic_cast<const FXContactGroup*>(object)) {
            // A group shows just its name, which stands in the first column, so that column's code
            // is the one that tests it.
            const bool byName = !mColumns.empty() && filter.FilterField == mColumns.front().filterField;
            return !byName || filter.FilterStringField(group->Name());
        }
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QIcon FXAddressBookRows::KindIcon(int kind) {
    switch (kind) {
    // A contact of no book (a quick recipient) shows as a plain contact, its name in line with
    // the others.
    case FXContact::KindLocal:
    case FXContact::KindUnattached:
        return IconOf(ContactIcon());
    case FXContact::KindServer:
        return IconOf(ServerContactIcon());
    case FXContact::KindSystem:
        return IconOf(SystemContactIcon());
    default:
        return {};
    }
}

QIcon FXAddressBookRows::ObjectIcon(const FXObject* object) {
    if (IsGroup(object))
        return IconOf(ContactGroupIcon());
    if (const auto* contact = dynamic_cast<const FXContact*>(object))
        return KindIcon(contact->Kind());
    return {};
}

bool FXAddressBookRows::IsGroup(const FXObject* object) {
    return dynamic_cast<const FXContactGroup*>(object) != nullptr;
}

bool FXAddressBookRows::GroupsFirst(const FXObject* first, const FXObject* second, bool ascending,
                                    int& result) {
    const bool firstContact = dynamic_cast<const FXContact*>(first);
    const bool secondContact = dynamic_cast<const FXContact*>(second);
    // For a descending sort the result is 1 for a group before a contact; the list's reversal
    // makes it -1, and the group still comes first.
    const int groupFirst = ascending ? -1 : 1;
    if (IsGroup(first) && secondContact) {
        result = groupFirst;
        return true;
    }
    if (firstContact && IsGroup(second)) {
        result = -groupFirst;
        return true;
    }
    return false;
}

bool FXAddressBookRows::OfAnotherAccount(const FXObject* object, const FXAccount* account) {
    const auto* contact = dynamic_cast<const FXContact*>(object);
    if (!contact || contact->Kind() != FXContact::KindServer)
        return false;
    if (!account)
        return true;
    const QList<std::shared_ptr<FXContact>>& shown = account->Contacts();
    // Contacts are compared by address: an equal contact held as another object counts as foreign.
    return std::none_of(shown.begin(), shown.end(), [&](const auto& each) { return each.get() == contact; });
}
