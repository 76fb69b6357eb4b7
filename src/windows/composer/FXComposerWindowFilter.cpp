/*
 * Keeps the contacts list in step with the three filter controls: field, condition and value. The
 * contacts controller holds the filter itself, so the handlers store into it what a control shows
 * and read it back when they reset a control. A field change refills the condition popup and
 * selects a row there; the condition's own change then stores the code and rebuilds the list. A
 * typed value is stored and rebuilds the list directly.
 */
#include "FXComposerWindow.h"

#include "FXContactsController.h"
#include "FXRecipientsController.h"
#include "base/AppServices.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXListBox.h"

#include <QSignalBlocker>

namespace {

// The conditions in the popup's order, each with its code.
const std::pair<const char*, int> kConditions[] = {
    {"BrowserConditionStartsWith", FXListFilter::StartsWith},
    {"BrowserConditionEndsWith", FXListFilter::EndsWith},
    {"BrowserConditionIs", FXListFilter::Is},
    {"BrowserConditionIsEmpty", FXListFilter::IsEmpty},
    {"BrowserConditionContains", FXListFilter::Contains},
    {"BrowserConditionDoesNotContain", FXListFilter::DoesNotContain},
};

} // namespace

void FXComposerWindow::ConnectFilterHandlers() {
    ConnectEntry(mWidgets.ComposerFilterField, &FXPopupMenu::Change,
                 &FXComposerWindow::ComposerFilterField_Change);
    ConnectEntry(mWidgets.ComposerFilterCondition, &FXPopupMenu::Change,
                 &FXComposerWindow::ComposerFilterCondition_Change);
    ConnectEntry(mWidgets.ComposerFilterValue, &FXEditField::TextChange,
                 &FXComposerWindow::ComposerFilterValue_TextChange);
}

void FXComposerWindow::LocalizeLists() {
    mWidgets.ContactsList->Localize();
    mWidgets.RecipientsList->Localize();
    // The refilled field popup raised nothing: the condition rows follow it here.
    ComposerFilterField_Change();
}

// Runs on a change of the field popup, and is also called directly by LocalizeLists and by
// BindLists once the contacts controller is set. With no controller it still fills the conditions,
// and the value field goes blank.
void FXComposerWindow::ComposerFilterField_Change() {
    const std::shared_ptr<FXContactsController> contacts = ContactsController();
    const int row = mWidgets.ComposerFilterField->currentIndex();
    if (contacts && row >= 0)
        contacts->FilterField = mWidgets.ComposerFilterField->RowTag(row).toInt();
    {
        // The field shows the stored value; storing it again is no change.
        const QSignalBlocker silent(mWidgets.ComposerFilterValue);
        mWidgets.ComposerFilterValue->SetText(contacts ? contacts->FilterValue : QString());
    }
    mWidgets.ComposerFilterCondition->DeleteAllRows();
    // Row 0 stands when no controller or no matching code is found. With Contains stored, the
    // match comes at i = 4, so row 4 is selected.
    int selected = 0;
    for (int i = 0; i < int(std::size(kConditions)); ++i) {
        mWidgets.ComposerFilterCondition->AddRow(
            AppServices::LocalizedString(QLatin1String(kConditions[i].first)), kConditions[i].second);
        if (contacts && kConditions[i].second == contacts->FilterCondition)
            selected = i;
    }
    // Raises the condition change, which rebuilds the list.
    mWidgets.ComposerFilterCondition->SetListIndex(selected);
}

void FXComposerWindow::ComposerFilterCondition_Change() {
    const std::shared_ptr<FXContactsController> contacts = ContactsController();
    const int row = mWidgets.ComposerFilterCondition->currentIndex();
    if (!contacts || row < 0)
        return;
    contacts->FilterCondition = mWidgets.ComposerFilterCondition->RowTag(row).toInt();
    const bool isEmpty = contacts->FilterCondition == FXListFilter::IsEmpty;
    {
        // Is empty tests no value, so the typed one stays stored for the next condition.
        const QSignalBlocker silent(mWidgets.ComposerFilterValue);
        // Unblocked, the blank text would reach ComposerFilterValue_TextChange and overwrite
        // FilterValue.
        mWidgets.ComposerFilterValue->SetText(isEmpty ? QString() : contacts->FilterValue);
    }
    mWidgets.ComposerFilterValue->setEnabled(!isEmpty);
    contacts->Populate();
}

void FXComposerWindow::ComposerFilterValue_TextChange() {
    const std::shared_ptr<FXContactsController> contacts = ContactsController();
    if (!contacts)
        return;
    // Stored before Populate, so that the rebuild works with the new text.
    contacts->FilterValue = mWidgets.ComposerFilterValue->Text();
    contacts->Populate();
}
