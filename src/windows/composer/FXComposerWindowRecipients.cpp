#include "FXComposerWindow.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/resources/FXPictures.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXAddressBookController.h"

#include <QToolButton>

namespace {

std::shared_ptr<FXAddressBookItem> ItemAt(const FXListBox* list, int row) {
    return std::dynamic_pointer_cast<FXAddressBookItem>(
        list->CellTag(row, 0).value<std::shared_ptr<FXObject>>());
}

// A cell the list has; the recipients list takes its e-mail column from its controller.
void SetCell(FXListBox* list, int row, int column, const QString& text) {
    if (column < list->ColumnCount())
        list->SetCell(row, column, text);
}

// Adds the item's row at the end: a contact's cells (with the e-mail mode before its address
// in the recipients list), or a group's folder row.
void AddRow(FXListBox* list, const std::shared_ptr<FXAddressBookItem>& item, bool recipient) {
    if (auto contact = std::dynamic_pointer_cast<FXContact>(item)) {
        const int row = list->InsertRow(list->RowCount(), false, item);
        SetCell(list, row, 0, contact->Value(QStringLiteral("FullName")).toString());
        SetCell(list, row, 1, contact->Value(QStringLiteral("Company")).toString());
        SetCell(list, row, 2, contact->FullFaxNumber());
        int column = 3;
        if (recipient)
            SetCell(list, row, column++, AppServices::LocalizedString(FXFax::ModeBCC));
        SetCell(list, row, column, contact->Value(QStringLiteral("Email")).toString());
        list->SetCellTag(row, 0, QVariant::fromValue(std::static_pointer_cast<FXObject>(item)));
        list->SetRowPicture(row, FXAddressBookController::KindIcon(contact->Kind()));
    } else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(item)) {
        const int row = list->InsertRow(list->RowCount(), true, item);
        list->SetCell(row, 0, group->Name());
        list->SetCellTag(row, 0, QVariant::fromValue(std::static_pointer_cast<FXObject>(item)));
        list->SetRowPicture(row, QIcon(QPixmap::fromImage(ContactGroupIcon())));
    }
}

// A listed contact stands for the fax's recipient only where it sends to the same place: the
// same full number, or for a recipient by e-mail only the same address.
bool SameRecipient(const FXContact& listed, const FXContact& recipient) {
    if (listed.Operator_Compare(&recipient) != 0)
        return false;
    const QString number = recipient.FullFaxNumber();
    if (!number.isEmpty())
        return listed.FullFaxNumber() == number;
    const QString email = recipient.Value(QStringLiteral("Email")).toString();
    return !email.isEmpty() &&
           listed.Value(QStringLiteral("Email")).toString().compare(email, Qt::CaseInsensitive) == 0;
}

} // namespace

void FXComposerWindow::AppendContact(const std::shared_ptr<FXAddressBookItem>& item, int position) {
    try {
        if (position != -1)
            mRecipientsList->RemoveRow(position);
        AddRow(mContactsList, item, false);
        if (mContactsList->SortedColumn() != -1)
            mContactsList->PressHeader(mContactsList->SortedColumn());
        EnableControls();
        SetDocumentModified(true);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerWindow::AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position) {
    try {
        if (position == -1)
            for (int row = 0; row < mContactsList->RowCount(); ++row)
                if (ItemAt(mContactsList, row) == item) {
                    position = row;
                    break;
                }
        if (position != -1)
            mContactsList->RemoveRow(position);
        AddRow(mRecipientsList, item, true);
        const int sorted = mRecipientsList->SortedColumn();
        if (sorted != -1 && sorted < mRecipientsList->ColumnCount())
            mRecipientsList->PressHeader(sorted);
        EnableControls();
        SetDocumentModified(true);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerWindow::DoAddRecipient() {
    // From the last row up, so that a moved row leaves the rows still to visit where they are.
    for (int row = mContactsList->RowCount() - 1; row >= 0; --row) {
        if (!mContactsList->Selected(row))
            continue;
        if (const std::shared_ptr<FXAddressBookItem> item = ItemAt(mContactsList, row)) {
            mContactsList->SetExpanded(row, false);
            AppendRecipient(item, row);
        }
    }
}

void FXComposerWindow::DoRemoveRecipient() {
    for (int row = mRecipientsList->RowCount() - 1; row >= 0; --row) {
        if (!mRecipientsList->Selected(row))
            continue;
        const std::shared_ptr<FXAddressBookItem> item = ItemAt(mRecipientsList, row);
        if (!item)
            continue;
        mRecipientsList->SetExpanded(row, false);
        // A contact made on the spot belongs to no address book to go back to.
        const auto contact = std::dynamic_pointer_cast<FXContact>(item);
        if (contact && contact->Kind() == FXContact::KindUnattached) {
            mRecipientsList->RemoveRow(row);
            EnableControls();
            SetDocumentModified(true);
        } else {
            AppendContact(item, row);
        }
    }
}

void FXComposerWindow::SetSelectedContacts() {
    try {
        mSelectedContacts.clear();
        FXListBox* list =
            mFocusedList == mContactsList || mFocusedList == mRecipientsList ? mFocusedList : nullptr;
        if (list)
            for (int row : list->SelectedRows())
                if (const std::shared_ptr<FXAddressBookItem> item = ItemAt(list, row))
                    mSelectedContacts << item;
        // The inspector reads the selection through the window and follows it by itself.
        EnableControls();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerWindow::PopulateRecipients() {
    for (int i = 0; i < mOutgoingFax->RecipientCount(); ++i) {
        const std::shared_ptr<FXContact> recipient = mOutgoingFax->Recipient(i);
        std::shared_ptr<FXAddressBookItem> item = recipient;
        int position = -1;
        for (int row = 0; row < mContactsList->RowCount(); ++row) {
            const auto listed = std::dynamic_pointer_cast<FXContact>(ItemAt(mContactsList, row));
            if (listed && SameRecipient(*listed, *recipient)) {
                item = listed;
                position = row;
                break;
            }
        }
        AppendRecipient(item, position);
        // The row shows the mode the fax keeps for the recipient, not a new row's.
        for (int row = mRecipientsList->RowCount() - 1; row >= 0; --row)
            if (ItemAt(mRecipientsList, row) == item) {
                SetCell(mRecipientsList, row, 3,
                        AppServices::LocalizedString(mOutgoingFax->RecipientMode(i)));
                break;
            }
    }
}
