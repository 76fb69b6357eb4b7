/*
 * Carries one contact's values between the contact object and the inspector's fields, in both
 * directions. SetContact fills the controls and, for a server contact with an account, locks them
 * while the entry is read again. ApplyContactChanges gathers the fields into a clone, which is
 * either stored at once or sent to the server, whose answer ServerContactApplied handles. The
 * server calls run as steps with a second function for their end, and the step number tells late
 * code whether the window was filled anew meanwhile. The country's name has no field: mCountry
 * carries it from the fill to the store.
 */
#include "FXInspectorContactPane.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXCountry.h"
#include "rpc/FXAccountRequests.h"
#include "ui/addressbook/FXContactFields.h"
#include "ui/addressbook/FXCountryListWindow.h"
#include "ui/chrome/FXEditField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The pane's values, in the order they are shown and stored, with the field that shows each;
// "Country", "SmartDialing" and "AreaCode" have rules of their own.
struct ContactValue {
    // The key handed to the contact's Value and SetValue; it can differ from the field's name, as
    // "State" does.
    const char* value;
    // The control is looked up by this name at run time, so the compiler does not notice a
    // misspelling.
    const char* field;
};

// Used for the fill alone: ApplyContactChanges names these three again in its own list, so a row
// added here would be shown but not stored.
const ContactValue kNameValues[] = {
    {"FullName", "ContactFullNameField"},
    {"FirstName", "ContactFirstNameField"},
    {"LastName", "ContactLastNameField"},
};

// Used for both the fill and the store, so one row here is enough to show a value and keep its
// edits.
const ContactValue kPageValues[] = {
    {"Address1", "ContactAddress1Field"},
    {"Address2", "ContactAddress2Field"},
    {"City", "ContactCityField"},
    {"State", "ContactStateProvinceField"},
    {"PostalCode", "ContactPostalCodeField"},
    {"PhoneNumber", "ContactPhoneNumberField"},
    {"Custom1", "ContactCustom1Field"},
    {"Custom2", "ContactCustom2Field"},
    {"Custom3", "ContactCustom3Field"},
};

// A value that was never set comes out as an empty string, which clears the field it goes to.
QString Text(const std::shared_ptr<FXContact>& contact, const char* name) {
    return contact->Value(QLatin1String(name)).toString();
}

// A combo box shows a stored text as it is, with no row chosen.
void SetComboText(QComboBox* combo, const QString& text) {
    // The order matters: choosing no row empties the edit text of an editable combo box, so the
    // text has to be set afterwards.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// The keys are those of localized strings, and their order is the order of the rows.
void RefillCombo(QComboBox* combo, std::initializer_list<const char*> keys) {
    // Taken before clear(), which empties the edit text along with the rows.
    const QString text = combo->currentText();
    combo->clear();
    for (const char* key : keys)
        combo->addItem(AppServices::LocalizedString(QLatin1String(key)));
    // The user's text stays; only the choices follow the language.
    SetComboText(combo, text);
}

} // namespace

// Built anew for each use from the controls as they are, so it holds no state between calls. The
// braces are filled by position: a control put in another place would be treated as a different
// field.
FXContactFields FXInspectorContactPane::ContactFields() const {
    const auto field = [this](const char* name) {
        return Control<FXEditField>(name);
    };
    const auto label = [this](const char* name) {
        return Control<QLabel>(name);
    };
    return FXContactFields({&Window().Controls(), field("ContactFullNameField"),
                            field("ContactFirstNameField"), field("ContactLastNameField"),
                            Control<QCheckBox>("InspectorContactSmartDialing"),
                            label("InspectorContactCountryLabel"), field("ContactCountryCodeField"),
                            Control<QToolButton>("ContactCountryButton"), label("ContactAreaCodeOpenParen"),
                            field("ContactFaxAreaCodeField"), label("ContactAreaCodeCloseParen"),
                            field("ContactFaxNumberField"), field("ContactEmailField")});
}

// Looks at the controls and not at the contact, so it answers for the edits as they stand, and it
// tests for empty text only.
bool FXInspectorContactPane::CanApply() const {
    const auto text = [this](const char* name) {
        return Control<FXEditField>(name)->Text();
    };
    // The full name alone is enough, or the first and last name together: "Ann" as first name with
    // the other two empty is not, while "Ann" and "Lee" are.
    const bool named = !text("ContactFullNameField").isEmpty() ||
                       (!text("ContactFirstNameField").isEmpty() && !text("ContactLastNameField").isEmpty());
    bool enabled = named && !text("ContactFaxNumberField").isEmpty();
    if (Control<QCheckBox>("InspectorContactSmartDialing")->isChecked())
        enabled = enabled && !text("ContactCountryCodeField").isEmpty();
    return enabled;
}

// Both members are set before the fill, which reads mContact. Both ways out answer true; for a
// server contact that happens while the fresh values are still on their way.
bool FXInspectorContactPane::SetContact(const std::shared_ptr<FXAccount>& account,
                                        const std::shared_ptr<FXContact>& contact) {
    mContactAccount = account;
    mContact = contact;
    // A local contact can always be edited. One on the server needs an account with a user who may
    // modify entries, and a contact of another kind is read only.
    const bool editable = contact->Kind() == FXContact::KindLocal ||
                          (account && contact->Kind() == FXContact::KindServer && account->User() &&
                           account->User()->CanModifyAddressBookEntry());
    Show();
    FillContact(editable);
    // A server contact without an account cannot be read again: it is shown as held, and editable
    // is false for it.
    if (!account || contact->Kind() != FXContact::KindServer) {
        SetContactEditable(editable);
        return true;
    }
    // The server's values replace those held; nothing is edited until they came.
    SetContactEditable(false);
    // Shared by the two functions below, which run after this method has returned and its locals
    // are gone.
    auto gone = std::make_shared<bool>(false);
    Steps().Run(
        [account, contact, gone] { *gone = !FXAccountRequests(account).GetAddressBookEntry(contact); },
        [this, contact, editable, gone](std::exception_ptr failure) {
            // Comes before the failure is raised, so that the controls leave their locked state
            // whether or not the read succeeded.
            SetContactEditable(editable);
            FXWorker::Raise(failure);
            // The contact is no longer on the server, so there is nothing to fill the fields from
            // and the window is emptied instead.
            if (*gone) {
                mGone();
                return;
            }
            ContactRefetched(contact, editable);
        });
    return true;
}

// Expects the contact object to hold the new values already. The book is told of the change first,
// if there is one; the fields are filled in either case.
void FXInspectorContactPane::ContactRefetched(const std::shared_ptr<FXContact>& contact, bool editable) {
    if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook())
        book->Changed(contact.get(), QString());
    // This fill runs long after SetContact returned, so it marks itself as the window's own
    // writing. The flag goes back to its former value when the scope ends, also by an exception.
    const auto populating = mApply.Populate();
    FillContact(editable);
}

// Edit fields become read only instead of disabled, so their text can still be selected and
// copied. The other controls, labels included, are disabled. The tab widget is not in the list, so
// the user can still turn the pages.
void FXInspectorContactPane::SetContactEditable(bool editable) {
    for (QWidget* control : mControls.OfPanel(Panel())) {
        if (auto* field = qobject_cast<FXEditField*>(control))
            field->setReadOnly(!editable);
        else
            control->setEnabled(editable);
    }
}

// The parameter decides only whether "Required" is shown; locking the controls is left to
// SetContactEditable.
void FXInspectorContactPane::FillContact(bool editable) {
    const std::shared_ptr<FXContact>& contact = mContact;
    const QString required = editable ? AppServices::LocalizedString(QStringLiteral("Required")) : QString();
    const auto field = [this](const char* name) {
        return Control<FXEditField>(name);
    };
    // Kept here because no control shows the country's name; ApplyContactChanges writes it back
    // from this member.
    mCountry = Text(contact, "Country");
    for (const ContactValue& value : kNameValues)
        field(value.field)->SetText(Text(contact, value.value));
    for (const ContactValue& value : kNameValues)
        field(value.field)->SetDescription(required);
    SetComboText(Control<QComboBox>("ContactSalutationField"), Text(contact, "Salutation"));
    field("ContactCompanyField")->SetText(Text(contact, "Company"));
    field("ContactTitleField")->SetText(Text(contact, "Title"));
    Control<QCheckBox>("InspectorContactSmartDialing")
        ->setChecked(contact->Value(QStringLiteral("SmartDialing")).toBool());
    field("ContactCountryCodeField")->SetText(Text(contact, "CountryCode"));
    field("ContactFaxAreaCodeField")->SetText(Text(contact, "AreaCode"));
    field("ContactFaxNumberField")->SetText(Text(contact, "FaxNumber"));
    field("ContactFaxNumberField")->SetDescription(required);
    field("ContactEmailField")->SetText(Text(contact, "Email"));
    SetComboText(Control<QComboBox>("ContactCategoryField"), Text(contact, "Category"));
    // Runs once the check box, names, numbers and email it works over hold this contact's values,
    // not those of the one before.
    ContactFields().AdjustContactFields();
    for (const ContactValue& value : kPageValues)
        field(value.field)->SetText(Text(contact, value.value));
}

// True means that the edits are stored, false that the server has yet to answer.
bool FXInspectorContactPane::ApplyContactChanges() {
    const std::shared_ptr<FXContact> contact = mContact;
    // The edits go into a clone, so the contact on view keeps its values until they are accepted.
    const std::shared_ptr<FXContact> copy = contact->Clone();
    const auto text = [this](const char* name) {
        return Control<FXEditField>(name)->Text();
    };
    const auto combo = [this](const char* name) {
        return Control<QComboBox>(name)->currentText();
    };
    // Read once, since it also decides the area code: with the box off, "212" in that field is
    // stored as an empty string.
    const bool smart = Control<QCheckBox>("InspectorContactSmartDialing")->isChecked();
    const std::pair<const char*, QVariant> values[] = {
        {"Country", mCountry},
        {"FullName", text("ContactFullNameField")},
        {"FirstName", text("ContactFirstNameField")},
        {"LastName", text("ContactLastNameField")},
        {"Salutation", combo("ContactSalutationField")},
        {"Company", text("ContactCompanyField")},
        {"Title", text("ContactTitleField")},
        {"SmartDialing", smart},
        // Kept while smart dialing is off, for the next time it is on.
        {"CountryCode", text("ContactCountryCodeField")},
        {"AreaCode", smart ? text("ContactFaxAreaCodeField") : QString()},
        {"FaxNumber", text("ContactFaxNumberField")},
        {"Email", text("ContactEmailField")},
        {"Category", combo("ContactCategoryField")},
    };
    for (const auto& [name, value] : values)
        copy->SetValue(QLatin1String(name), value);
    for (const ContactValue& value : kPageValues)
        copy->SetValue(QLatin1String(value.value), text(value.field));

    const std::shared_ptr<FXAccount> account = mContactAccount;
    // The same test as in SetContact: what was not read from the server is not sent to it either.
    if (!account || contact->Kind() != FXContact::KindServer) {
        StoreContact(contact, copy);
        return true;
    }
    // The server takes the change first: what it refuses reaches neither the contact nor the
    // book's file. The target waits meanwhile.
    Steps().Hold();
    // Starts as false and stays so when the request throws before it answers.
    auto accepted = std::make_shared<bool>(false);
    Steps().Run(
        [account, contact, copy, accepted] {
            *accepted = FXAccountRequests(account).ModifyServerAddressBookEntry(contact, copy);
        },
        [this, account, contact, copy, accepted](std::exception_ptr failure) {
            ServerContactApplied(account, contact, copy, *accepted, failure);
        });
    return false;
}

// Without a failure there are three ends: an accepted change is stored, a contact the account
// still has is shown with the server's values, and one it no longer has empties the window. A
// failure skips all three.
void FXInspectorContactPane::ServerContactApplied(const std::shared_ptr<FXAccount>& account,
                                                  const std::shared_ptr<FXContact>& contact,
                                                  const std::shared_ptr<FXContact>& copy, bool accepted,
                                                  std::exception_ptr failure) {
    // Taken before Release, which can let a waiting target change go ahead and so change the
    // number.
    const int number = Steps().Number();
    try {
        if (!failure && accepted)
            StoreContact(contact, copy);
        else if (!failure && account->Contacts().contains(contact))
            // Changed on the server meanwhile: its values, read again, are shown in place of the
            // edits.
            ContactRefetched(contact, true);
        else if (!failure)
            mGone();
    } catch (...) {
        // Caught and kept, so that an error while storing or filling still reaches the Release
        // below before it is raised.
        failure = std::current_exception();
    }
    // Apply is given back as it was, so that a refused change can be tried again.
    Steps().Release();
    FXWorker::Raise(failure);
    // A target change that waited for the apply has filled the window anew.
    if (Steps().Number() != number)
        return;
    // Only now do the edits stand, so a close that waited for them can go on.
    if (accepted) {
        mApply.LateApplyEnded();
        return;
    }
    // After a new read the fields show the server's values, so no edits are left to apply.
    mApply.Button()->setEnabled(false);
    AppServices::Alert(AppServices::LocalizedString(QStringLiteral("InspectorContactChangedOnServer")));
}

void FXInspectorContactPane::StoreContact(const std::shared_ptr<FXContact>& contact,
                                          const std::shared_ptr<FXContact>& copy) {
    // The values go into the existing object, so whoever shares this pointer sees them. Without an
    // address book this is all that happens; with one, it is told of the change before it saves.
    contact->Copy(*copy);
    if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook()) {
        book->Changed(contact.get(), QString());
        book->Save();
    }
}

// Runs for local contacts only; the names of a server contact stay as typed. The pointer is empty
// after Clear, and focus can still leave the field then.
void FXInspectorContactPane::ContactFullNameField_LostFocus() {
    if (mContact && mContact->Kind() == FXContact::KindLocal)
        ContactFields().FullNameLostFocus();
}

// The same guard as for the full name.
void FXInspectorContactPane::ContactLastNameField_LostFocus() {
    if (mContact && mContact->Kind() == FXContact::KindLocal)
        ContactFields().LastNameLostFocus();
}

void FXInspectorContactPane::InspectorContactSmartDialing_Action() {
    if (mApply.Populating())
        return;
    // The country's name is handed along because the controls that the rules work over do not
    // include it.
    ContactFields().SmartDialingSwitched(mCountry);
    mApply.EnableApplyButton();
}

// Answers at once; the choice arrives later in the function handed to the sheet.
void FXInspectorContactPane::ContactCountryButton_Action() {
    // The contact stays on view until the country is chosen.
    Steps().Hold();
    const int number = Steps().Number();
    auto* list = new FXCountryListWindow(mCountry);
    // Release comes first, so the hold ends with a cancelled sheet too. The choice is dropped if
    // the window was filled anew, the sheet was not accepted or no country was chosen.
    list->ShowModalWithin(&Window(), [this, list, number](FXSheet::Outcome outcome) {
        Steps().Release();
        if (Steps().Number() != number || outcome != FXSheet::Outcome::Accepted || !list->Country())
            return;
        // Name and code change together, so the stored pair belongs to one country.
        mCountry = list->Country()->Name();
        Control<FXEditField>("ContactCountryCodeField")->SetText(list->Country()->Code());
        // With smart dialing on, a code filled in here may be the last value that CanApply was
        // missing.
        mApply.EnableApplyButton();
    });
}

// Looks the controls up by name, so the rows have to be created first.
void FXInspectorContactPane::ConnectContactHandlers() {
    Connect(Control<FXEditField>("ContactFullNameField"), &FXEditField::LostFocus,
            &FXInspectorContactPane::ContactFullNameField_LostFocus);
    Connect(Control<FXEditField>("ContactLastNameField"), &FXEditField::LostFocus,
            &FXInspectorContactPane::ContactLastNameField_LostFocus);
    // clicked comes from the user and not from setChecked, so filling the pane does not start this
    // handler.
    Connect(Control<QCheckBox>("InspectorContactSmartDialing"), &QCheckBox::clicked,
            &FXInspectorContactPane::InspectorContactSmartDialing_Action);
    Connect(Control<QToolButton>("ContactCountryButton"), &QToolButton::clicked,
            &FXInspectorContactPane::ContactCountryButton_Action);
}

void FXInspectorContactPane::Localize() {
    if (mContact && mContact->Kind() == 1) {
        QStringList required{QStringLiteral("ContactFullNameField"), QStringLiteral("ContactFirstNameField"),
                             QStringLiteral("ContactLastNameField"), QStringLiteral("ContactFaxNumberField")};
        // The country code counts as required under the same condition as in CanApply.
        if (Control<QCheckBox>("InspectorContactSmartDialing")->isChecked())
            required << QStringLiteral("ContactCountryCodeField");
        for (const QString& name : required)
            mControls.Control<FXEditField>(name)->SetDescription(
                AppServices::LocalizedString(QStringLiteral("Required")));
    }
    RefillCombo(Control<QComboBox>("ContactSalutationField"),
                {"SalutationMister", "SalutationMisses", "SalutationMiss", "SalutationDoctor",
                 "SalutationDean", "SalutationProfessor"});
    // These three signs are the same in every language.
    Control<QToolButton>("ContactCountryButton")->setText(QStringLiteral("..."));
    Control<QLabel>("ContactAreaCodeOpenParen")->setText(QStringLiteral("("));
    Control<QLabel>("ContactAreaCodeCloseParen")->setText(QStringLiteral(")"));
    RefillCombo(Control<QComboBox>("ContactCategoryField"),
                {"CategoryVendor", "CategorySupplier", "CategoryCustomer", "CategoryProspect",
                 "CategoryDistributor", "CategoryWholesaler"});
}
