/*
 * Lists the address book's groups and contacts for the account that the fax goes from, and leaves
 * out whatever is already a recipient. The book is the model: LoadModel loads it, RowCount and
 * ModelObjectAt ask it for the account's items, and Filter decides which of them are hidden. An
 * item announced later comes in through ItemAdded, which does its own checks. The sort order is
 * read from the preferences in the constructor and written back in UnloadView.
 */
#include "FXContactsController.h"

#include "FXRecipientsController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXFolder.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXListBox.h"

namespace {

// One table for every list, static so that the reference given to the base class stays valid. The
// order is that of the columns and must match ColumnHeadings; each entry pairs a value's name with
// the code that the filter field uses for it.
const FXAddressBookRows& ContactRows() {
    static const FXAddressBookRows rows{{"FullName", FXContactsController::NameField},
                                        {"Company", FXContactsController::CompanyField},
                                        {"FullFaxNumber", FXContactsController::FaxNumberField},
                                        {"Email", FXContactsController::EmailField}};
    return rows;
}

} // namespace

FXContactsController::FXContactsController(std::function<std::shared_ptr<FXAccount>()> account,
                                           FXListBox* recipients)
    : FXComposerListController(ContactRows(), QStringLiteral("ComposerContactColumnWidths")),
      mAccount(std::move(account)), mRecipients(recipients) {
    // Without a preference store (a list outside the client) the list keeps its defaults.
    if (const FXPreferences* preferences = FXWindow::Preferences()) {
        SortedColumn = preferences->IntegerSetting(QStringLiteral("ComposerContactSortedColumn"));
        SortAscending = preferences->BooleanSetting(QStringLiteral("ComposerContactSortedAscending"));
    }
    // The filter starts on names that begin with the text; unlike the sort order, it is not
    // remembered.
    FilterField = NameField;
    FilterCondition = StartsWith;
}

// Asks for the model anew at each call and throws when it is no address book, so the callers need
// no null check.
FXAddressBook& FXContactsController::Book() const {
    auto* book = dynamic_cast<FXAddressBook*>(Model());
    if (!book)
        throw NilObjectException(QStringLiteral("No address book to list"));
    return *book;
}

QString FXContactsController::ColumnHeadings() {
    return Headings({"ComposerContactsColumn", "ComposerCompanyColumn", "ComposerFaxNumberColumn",
                     "ComposerEmailColumn"});
}

void FXContactsController::LoadModel() {
    try {
        Book().Load();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Count and Item must be asked for the same account, or the indexes would not fit the count.
// Account() is evaluated at each call, so a change of the sending account shows with the next load
// of the rows.
int FXContactsController::RowCount() {
    try {
        return Book().Count(Account().get());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXObject> FXContactsController::ModelObjectAt(int index) {
    try {
        return Book().Item(index, Account().get());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXContactsController::CellData(FXObject* object, int column, QString& text, QVariant& tag) {
    try {
        Rows().CellData(object, column, text, tag);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// The column plays no part here: the two objects and the sort direction are all that the
// comparison gets.
bool FXContactsController::CompareRows(int row1, int row2, int /*column*/, int& result) {
    try {
        return FXAddressBookRows::GroupsFirst(ObjectAtRow(row1).get(), ObjectAtRow(row2).get(), SortAscending,
                                              result);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// True hides the object. A recipient is hidden even when it matches the filter.
bool FXContactsController::Filter(FXObject* object) {
    try {
        return IsRecipient(object) || Rows().Hides(*this, object);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXContactsController::IsRecipient(const FXObject* object) const {
    // The recipients list is held weakly. Once it is gone, or when its controller is of another
    // kind, nothing counts as a recipient.
    const auto recipients =
        mRecipients ? std::dynamic_pointer_cast<FXRecipientsController>(mRecipients->Controller()) : nullptr;
    return recipients && recipients->RecipientRow(object) >= 0;
}

// Every account's new server contacts are announced through the one book; the list takes only
// the sending account's.
void FXContactsController::ItemAdded(FXObject* item) {
    try {
        // An item is skipped while its folder is still loading, when it belongs to another
        // account, or when it is already a recipient. The composer's filter is not asked, so a new
        // contact shows even when the filter text does not match it.
        const auto* folder = dynamic_cast<const FXFolder*>(item->Parent().get());
        if ((folder && folder->Loading()) || FXAddressBookRows::OfAnotherAccount(item, Account().get()) ||
            IsRecipient(item))
            return;
        AddRow(item->shared_from_this(), -1);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXContactsController::UnloadView() {
    try {
        // The base class unloads first, then the sort order is stored; without a preference store
        // it is dropped.
        FXComposerListController::UnloadView();
        if (FXPreferences* preferences = FXWindow::Preferences()) {
            preferences->SetSetting(QStringLiteral("ComposerContactSortedColumn"), SortedColumn);
            preferences->SetSetting(QStringLiteral("ComposerContactSortedAscending"), SortAscending);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
