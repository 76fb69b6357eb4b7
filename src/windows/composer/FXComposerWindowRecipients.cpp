/*
 * Carries an address book item from the contacts list to the recipients list and back, and
 * rebuilds both lists from the outgoing fax. BindLists creates the list controllers on demand and
 * has to run before the recipients controller is used. DoAddRecipient and DoRemoveRecipient walk
 * the selection and hand each row to AppendRecipient or AppendContact, which change the lists,
 * refresh the controls and mark the document modified. SetSelectedContacts mirrors the focused
 * list's selection into mSelectedContacts and a visible inspector.
 */
#include "FXComposerWindow.h"
#include "windows/inspector/FXInspectorWindow.h"

#include "FXContactsController.h"
#include "FXRecipientsController.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXOutgoingFax.h"
#include "ui/listkit/FXListBox.h"

namespace {

// Null when the row's tag holds no object or one that is not an address book item.
std::shared_ptr<FXAddressBookItem> ItemAt(const FXListBox* list, int row) {
    return std::dynamic_pointer_cast<FXAddressBookItem>(
        list->CellTag(row, 0).value<std::shared_ptr<FXObject>>());
}

// Compares pointers, so an equal contact held in another object is not found.
int RowOf(const FXListBox* list, const std::shared_ptr<FXAddressBookItem>& item) {
    for (int row = 0; row < list->RowCount(); ++row)
        if (ItemAt(list, row) == item)
            return row;
    return -1;
}

// Sorts again by the list's sort column, when it has one.
void Resort(FXListBox* list) {
    const int sorted = list->SortedColumn();
    if (sorted != -1 && sorted < list->ColumnCount())
        list->PressHeader(sorted);
}

// A listed contact stands for the fax's recipient only where it sends to the same place: the
// same full number, or for a recipient by e-mail only the same address.
bool SameRecipient(const FXContact& listed, const FXContact& recipient) {
    if (listed.Operator_Compare(&recipient) != 0)
        return false;
    const QString number = recipient.FullFaxNumber();
    // With a number, the number alone decides and e-mail is not compared. A recipient with neither
    // number nor e-mail matches no listed contact.
    if (!number.isEmpty())
        return listed.FullFaxNumber() == number;
    const QString email = recipient.Value(QStringLiteral("Email")).toString();
    return !email.isEmpty() &&
           listed.Value(QStringLiteral("Email")).toString().compare(email, Qt::CaseInsensitive) == 0;
}

} // namespace

// May be called any number of times, as a controller is made only where none is set.
// AppendRecipient and PopulateRecipients call it first and then use the recipients controller
// without a null test. The contacts controller also needs an address book, so users of that one do
// test for null.
void FXComposerWindow::BindLists() {
    if (!RecipientsController()) {
        auto recipients = std::make_shared<FXRecipientsController>();
        recipients->SetViewChanged([this] { EnableControls(); });
        recipients->SetDragHandlers({[this](int row) { return List_Draggable(mWidgets.RecipientsList, row); },
                                     [this](FXDrag& drag) { List_DragRow(mWidgets.RecipientsList, drag); },
                                     [this](const std::shared_ptr<FXDrag>& drag) {
                                         List_DropObject(mWidgets.RecipientsList, drag);
                                     }});
        mWidgets.RecipientsList->SetController(recipients);
    }
    if (!ContactsController() && AppServices::AddressBook()) {
        auto contacts =
            std::make_shared<FXContactsController>([this] { return mForm.account; }, mWidgets.RecipientsList);
        contacts->SetViewChanged([this] { EnableControls(); });
        contacts->SetDragHandlers({[this](int row) { return List_Draggable(mWidgets.ContactsList, row); },
                                   [this](FXDrag& drag) { List_DragRow(mWidgets.ContactsList, drag); },
                                   [this](const std::shared_ptr<FXDrag>& drag) {
                                       List_DropObject(mWidgets.ContactsList, drag);
                                   }});
        mWidgets.ContactsList->SetController(contacts);
        // The filter's controls came before the controller; it takes what they show.
        ComposerFilterField_Change();
    }
}

// Null while the list has no controller, or has one of another type.
std::shared_ptr<FXContactsController> FXComposerWindow::ContactsController() const {
    return std::dynamic_pointer_cast<FXContactsController>(mWidgets.ContactsList->Controller());
}

std::shared_ptr<FXRecipientsController> FXComposerWindow::RecipientsController() const {
    return std::dynamic_pointer_cast<FXRecipientsController>(mWidgets.RecipientsList->Controller());
}

// The position is a row of the recipients list, or -1 when there is no row to take out. The item
// itself is not needed, since Populate builds the contacts list anew.
void FXComposerWindow::AppendContact(const std::shared_ptr<FXAddressBookItem>& /*item*/, int position) {
    try {
        // The row goes before the rebuild: the contacts controller was given the recipients list
        // and should meet it without this entry.
        if (position != -1)
            mWidgets.RecipientsList->RemoveRow(position);
        // The rebuilt list shows the item again where the book and the filter place it.
        if (const std::shared_ptr<FXContactsController> contacts = ContactsController())
            contacts->Populate();
        EnableControls();
        MarkEdited(mWidgets.RecipientsList);
        SetDocumentModified(true);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// The position is a row of the contacts list, or -1 to have the item searched for there. An item
// that is not listed, such as one from the quick recipient dialog, is added without any contacts
// row being removed.
void FXComposerWindow::AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position) {
    try {
        BindLists();
        if (position == -1)
            position = RowOf(mWidgets.ContactsList, item);
        if (position != -1)
            mWidgets.ContactsList->RemoveRow(position);
        RecipientsController()->AppendRecipient(item);
        Resort(mWidgets.RecipientsList);
        EnableControls();
        MarkEdited(mWidgets.RecipientsList);
        SetDocumentModified(true);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerWindow::DoAddRecipient() {
    // From the last row up, so that a moved row leaves the rows still to visit where they are.
    for (int row = mWidgets.ContactsList->RowCount() - 1; row >= 0; --row) {
        if (!mWidgets.ContactsList->Selected(row))
            continue;
        if (const std::shared_ptr<FXAddressBookItem> item = ItemAt(mWidgets.ContactsList, row)) {
            // An open group is closed first, so that its member rows are gone and the one row
            // removed by AppendRecipient is the whole group. The rows that close lie below, and
            // the loop has already passed them.
            mWidgets.ContactsList->SetExpanded(row, false);
            AppendRecipient(item, row);
        }
    }
}

void FXComposerWindow::DoRemoveRecipient() {
    // Walks upward for the same reason as DoAddRecipient: a removal shifts the rows below, not
    // those still to visit.
    for (int row = mWidgets.RecipientsList->RowCount() - 1; row >= 0; --row) {
        if (!mWidgets.RecipientsList->Selected(row))
            continue;
        const std::shared_ptr<FXAddressBookItem> item = ItemAt(mWidgets.RecipientsList, row);
        if (!item)
            continue;
        mWidgets.RecipientsList->SetExpanded(row, false);
        // A contact made on the spot belongs to no address book to go back to.
        const auto contact = std::dynamic_pointer_cast<FXContact>(item);
        // Such a contact just loses its row. The contacts list is not rebuilt, but the controls
        // and the modified mark are updated here, as AppendContact does for the other items.
        if (contact && contact->Kind() == FXContact::KindUnattached) {
            mWidgets.RecipientsList->RemoveRow(row);
            EnableControls();
            MarkEdited(mWidgets.RecipientsList);
            SetDocumentModified(true);
        } else {
            AppendContact(item, row);
        }
    }
}

void FXComposerWindow::SetSelectedContacts() {
    try {
        mSelectedContacts.clear();
        // Focus on neither list counts as no selection, which leaves mSelectedContacts empty. The
        // inspector then gets a null target, as it also does when several entries are selected.
        FXListBox* list = mFocusedList == mWidgets.ContactsList || mFocusedList == mWidgets.RecipientsList
                              ? mFocusedList
                              : nullptr;
        if (list)
            for (int row : list->SelectedRows())
                if (auto object = list->CellTag(row, 0).value<std::shared_ptr<FXObject>>())
                    mSelectedContacts << object;
        EnableControls();
        // A shown inspector follows the single selected entry.
        if (FXInspectorWindow* inspector = FXInspectorWindow::Existing(); inspector && inspector->isVisible())
            inspector->SetTarget(mForm.account,
                                 mSelectedContacts.size() == 1 ? mSelectedContacts.first() : nullptr);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerWindow::PopulateRecipients() {
    BindLists();
    // Emptied before Populate, so the contacts list is rebuilt without the old recipients in place
    // and the matching below starts from it.
    mWidgets.RecipientsList->DeleteAllRows();
    if (const std::shared_ptr<FXContactsController> contacts = ContactsController())
        contacts->Populate();
    const std::shared_ptr<FXRecipientsController> recipients = RecipientsController();
    for (int i = 0; i < mOutgoingFax->RecipientCount(); ++i) {
        const std::shared_ptr<FXContact> recipient = mOutgoingFax->Recipient(i);
        std::shared_ptr<FXAddressBookItem> item = recipient;
        for (int row = 0; row < mWidgets.ContactsList->RowCount(); ++row) {
            const auto listed = std::dynamic_pointer_cast<FXContact>(ItemAt(mWidgets.ContactsList, row));
            if (listed && SameRecipient(*listed, *recipient)) {
                // The listed object replaces the fax's own contact, and its row leaves the
                // contacts list, so the person is not shown in both. The first match ends the
                // search. A second recipient with the same number can no longer match this row and
                // keeps its own contact unless another row fits.
                item = listed;
                mWidgets.ContactsList->RemoveRow(row);
                break;
            }
        }
        // The row shows the mode the fax keeps for the recipient, not a new row's.
        recipients->AppendRecipient(item, -1, mOutgoingFax->RecipientMode(i));
    }
    // Sorted once after all rows are in. The document is not marked modified here, because the
    // rows come from the fax itself.
    Resort(mWidgets.RecipientsList);
    EnableControls();
}
