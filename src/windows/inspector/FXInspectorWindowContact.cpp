/*
 * Shows a contact on its panel and writes the edited fields back. SetContact fills the panel from
 * the values held, and for a server contact with an account it then reads the entry again on a
 * worker, with the panel locked until the answer. ApplyContactChanges puts the edits in a clone:
 * other contacts are stored at once, while a server contact is sent first under a hold and
 * ServerContactApplied acts on the answer. The country's name has no edit field of its own here,
 * so mCountry carries it from filling to storing.
 */
#include "FXInspectorWindow.h"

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
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The pane's values, in the order they are shown and stored, with the field that shows each;
// "Country", "SmartDialing" and "AreaCode" have rules of their own.
struct ContactValue {
    // The key under which the contact keeps the value, for Value and SetValue.
    const char* value;
    // The name of the FXEditField that shows it, for Control.
    const char* field;
};

// Kept apart because these fields also get the "Required" description. The table only serves the
// filling: ApplyContactChanges names the three values itself, so a row added here must be added
// there to be stored.
const ContactValue kNameValues[] = {
    {"FullName", "ContactFullNameField"},
    {"FirstName", "ContactFirstNameField"},
    {"LastName", "ContactLastNameField"},
};

// Read by both FillContact and ApplyContactChanges, so one row is enough to have a value shown and
// stored, provided the panel has an edit field of that name.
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

QString Text(const std::shared_ptr<FXContact>& contact, const char* name) {
    return contact->Value(QLatin1String(name)).toString();
}

// A combo box shows a stored text as it is, with no row chosen.
void SetComboText(QComboBox* combo, const QString& text) {
    // The row is cleared first, because clearing it also empties the text of an editable combo
    // box; the other way round the stored text would be lost.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// The name and smart dialing rules that the contact editors share, over the pane's controls.
FXContactFields ContactFields(FXInspectorWindow& window) {
    const auto field = [&](const char* name) {
        return window.Control<FXEditField>(QLatin1String(name));
    };
    const auto label = [&](const char* name) {
        return window.Control<QLabel>(QLatin1String(name));
    };
    // The controls are matched by position, and many share a type, so two swapped fields would
    // compile and mix up their values. The object is built anew for each use and keeps nothing
    // between calls.
    return FXContactFields({&window.Controls(), field("ContactFullNameField"), field("ContactFirstNameField"),
                            field("ContactLastNameField"),
                            window.Control<QCheckBox>(QStringLiteral("InspectorContactSmartDialing")),
                            label("InspectorContactCountryLabel"), field("ContactCountryCodeField"),
                            window.Control<QToolButton>(QStringLiteral("ContactCountryButton")),
                            label("ContactAreaCodeOpenParen"), field("ContactFaxAreaCodeField"),
                            label("ContactAreaCodeCloseParen"), field("ContactFaxNumberField"),
                            field("ContactEmailField")});
}

} // namespace

// Answers true on each path, because an entry missing on the server is only known later: the
// completion then calls ContactGone.
bool FXInspectorWindow::SetContact(const std::shared_ptr<FXAccount>& account,
                                   const std::shared_ptr<FXContact>& contact) {
    mContactAccount = account;
    mContact = contact;
    // A local contact can be edited with or without an account. A server contact needs an account
    // whose user is known and may change entries; other kinds are read-only.
    const bool editable = contact->Kind() == FXContact::KindLocal ||
                          (account && contact->Kind() == FXContact::KindServer && account->User() &&
                           account->User()->CanModifyAddressBookEntry());
    ShowPanel(kContactPanel);
    FillContact(editable);
    // Without a server entry to read again, the values held are final and the panel gets its
    // editable state at once.
    if (!account || contact->Kind() != FXContact::KindServer) {
        SetContactEditable(editable);
        return true;
    }
    // The server's values replace those held; nothing is edited until they came.
    SetContactEditable(false);
    // Shared by the two functions below, which both outlive this method: the work sets it and the
    // completion reads it. If the request throws it stays false, and the failure is raised before
    // it is looked at.
    auto gone = std::make_shared<bool>(false);
    // Run drops the completion after a later target change, so a slow answer cannot fill the panel
    // over another contact.
    Steps().Run(
        [account, contact, gone] { *gone = !FXAccountRequests(account).GetAddressBookEntry(contact); },
        [this, contact, editable, gone](std::exception_ptr failure) {
            // Comes before Raise so that a failed request does not leave the panel locked; the
            // values held before stay on view.
            SetContactEditable(editable);
            FXWorker::Raise(failure);
            if (*gone) {
                ContactGone();
                return;
            }
            ContactRefetched(contact, editable);
        });
    return true;
}

// Tells the address book about the new values, then fills the panel again from mContact, which is
// still this contact because the callers run only while its target change is current.
void FXInspectorWindow::ContactRefetched(const std::shared_ptr<FXContact>& contact, bool editable) {
    if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook())
        book->Changed(contact.get(), QString());
    // Marks the filling as no edit of the user's; the flag goes back to its earlier value on
    // leaving, also by an exception.
    const QScopedValueRollback populating(mPopulating, true);
    FillContact(editable);
}

void FXInspectorWindow::SetContactEditable(bool editable) {
    QTabWidget* panel = mPanels[kContactPanel];
    for (QWidget* control : mCreated) {
        // mCreated also holds controls outside this panel, which are left alone. The panel itself
        // is skipped so that its tabs can still be turned while the contact is read-only.
        if (control == panel || !panel->isAncestorOf(control))
            continue;
        // A read-only field still lets its text be selected and copied. The other kinds of control
        // are disabled instead.
        if (auto* field = qobject_cast<FXEditField*>(control))
            field->setReadOnly(!editable);
        else
            control->setEnabled(editable);
    }
}

void FXInspectorWindow::FillContact(bool editable) {
    const std::shared_ptr<FXContact>& contact = mContact;
    // The hint is for someone who can fill the field in; on a read-only contact an empty name
    // simply stays empty.
    const QString required = editable ? AppServices::LocalizedString(QStringLiteral("Required")) : QString();
    const auto field = [this](const char* name) {
        return Control<FXEditField>(QLatin1String(name));
    };
    // Kept for the country list, the smart dialing rules and the storing, which all take the
    // country from here.
    mCountry = Text(contact, "Country");
    for (const ContactValue& value : kNameValues)
        field(value.field)->SetText(Text(contact, value.value));
    for (const ContactValue& value : kNameValues)
        field(value.field)->SetDescription(required);
    SetComboText(Control<QComboBox>(QStringLiteral("ContactSalutationField")), Text(contact, "Salutation"));
    field("ContactCompanyField")->SetText(Text(contact, "Company"));
    field("ContactTitleField")->SetText(Text(contact, "Title"));
    Control<QCheckBox>(QStringLiteral("InspectorContactSmartDialing"))
        ->setChecked(contact->Value(QStringLiteral("SmartDialing")).toBool());
    field("ContactCountryCodeField")->SetText(Text(contact, "CountryCode"));
    field("ContactFaxAreaCodeField")->SetText(Text(contact, "AreaCode"));
    field("ContactFaxNumberField")->SetText(Text(contact, "FaxNumber"));
    field("ContactFaxNumberField")->SetDescription(required);
    field("ContactEmailField")->SetText(Text(contact, "Email"));
    SetComboText(Control<QComboBox>(QStringLiteral("ContactCategoryField")), Text(contact, "Category"));
    // Called once the smart dialing box and the country, area and number fields hold this
    // contact's values, as the shared rules work over those controls.
    ContactFields(*this).AdjustContactFields();
    for (const ContactValue& value : kPageValues)
        field(value.field)->SetText(Text(contact, value.value));
}

// Returns true when the change is stored at once, and false while the server's answer is awaited.
// The edits go into a clone, so the contact on view in other windows keeps its values until they
// are accepted.
bool FXInspectorWindow::ApplyContactChanges() {
    const std::shared_ptr<FXContact> contact = mContact;
    const std::shared_ptr<FXContact> copy = contact->Clone();
    const auto text = [this](const char* name) {
        return Control<FXEditField>(QLatin1String(name))->Text();
    };
    const auto combo = [this](const char* name) {
        return Control<QComboBox>(QLatin1String(name))->currentText();
    };
    const bool smart = Control<QCheckBox>(QStringLiteral("InspectorContactSmartDialing"))->isChecked();
    // With smart dialing off, a country code 1, an area code 415 and a number 555 0100 are stored
    // as 1, an empty area code and 555 0100; with it on, all three are stored as typed.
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

    // A local copy, which the functions below capture, so that the worker does not read the
    // window's member.
    const std::shared_ptr<FXAccount> account = mContactAccount;
    if (!account || contact->Kind() != FXContact::KindServer) {
        StoreContact(contact, copy);
        return true;
    }
    // The server takes the change first: what it refuses reaches neither the contact nor the
    // book's file. The target waits meanwhile.
    Steps().Hold();
    // Stays false if the request throws, so a failure is never taken for an accepted change.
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

// Ends the hold begun in ApplyContactChanges. An accepted change is stored; a refused one shows
// the server's values if the account still lists the contact, and no properties if it does not; a
// failure is raised with the edits left in the fields.
void FXInspectorWindow::ServerContactApplied(const std::shared_ptr<FXAccount>& account,
                                             const std::shared_ptr<FXContact>& contact,
                                             const std::shared_ptr<FXContact>& copy, bool accepted,
                                             std::exception_ptr failure) {
    // Read before the release, which runs a kept target change under a new number: 4 here and 5
    // afterwards ends the method at the comparison below.
    const int number = Steps().Number();
    try {
        if (!failure && accepted)
            StoreContact(contact, copy);
        else if (!failure && account->Contacts().contains(contact))
            // Changed on the server meanwhile: its values, read again, are shown in place of the
            // edits.
            ContactRefetched(contact, true);
        else if (!failure)
            ContactGone();
    } catch (...) {
        // An exception from storing or filling is kept for later, so that the release below is
        // reached in any case.
        failure = std::current_exception();
    }
    // Apply is given back as it was, so that a refused change can be tried again.
    Steps().Release();
    // Raised only after the release, or a failed request would leave target changes waiting.
    FXWorker::Raise(failure);
    // A target change that waited for the apply has filled the window anew.
    if (Steps().Number() != number)
        return;
    if (accepted) {
        LateApplyEnded();
        return;
    }
    // The release has given Apply back enabled, but the refused edits are gone from view, so there
    // is nothing left to apply.
    mApply->setEnabled(false);
    AppServices::Alert(AppServices::LocalizedString(QStringLiteral("InspectorContactChangedOnServer")));
}

void FXInspectorWindow::StoreContact(const std::shared_ptr<FXContact>& contact,
                                     const std::shared_ptr<FXContact>& copy) {
    // The values go into the existing object, so whoever holds this contact sees them without
    // being handed a new one. With no address book, the change stays in memory.
    contact->Copy(*copy);
    if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook()) {
        book->Changed(contact.get(), QString());
        book->Save();
    }
}

// The field can lose focus with no contact on view, hence the null check. The shared name rule
// runs for local contacts only; a server contact keeps its names as typed.
void FXInspectorWindow::ContactFullNameField_LostFocus() {
    if (mContact && mContact->Kind() == FXContact::KindLocal)
        ContactFields(*this).FullNameLostFocus();
}

// The same limits hold for the last name.
void FXInspectorWindow::ContactLastNameField_LostFocus() {
    if (mContact && mContact->Kind() == FXContact::KindLocal)
        ContactFields(*this).LastNameLostFocus();
}

void FXInspectorWindow::InspectorContactSmartDialing_Action() {
    if (mPopulating)
        return;
    // The rules get mCountry because no field holds the country's name. The switch counts as an
    // edit even when no text changes.
    ContactFields(*this).SmartDialingSwitched(mCountry);
    EnableApplyButton();
}

void FXInspectorWindow::ContactCountryButton_Action() {
    // The contact stays on view until the country is chosen.
    Steps().Hold();
    // Taken during the hold, to tell afterwards whether a target change was waiting.
    const int number = Steps().Number();
    auto* list = new FXCountryListWindow(mCountry);
    list->ShowModalWithin(this, [this, list, number](FXSheet::Outcome outcome) {
        // Comes first for every outcome, a cancelled list included, as each Hold needs its
        // Release. It also gives Apply its earlier state back, so EnableApplyButton must follow
        // it.
        Steps().Release();
        // After a change of target the choice is dropped, as it would otherwise land in the fields
        // of another contact.
        if (Steps().Number() != number || outcome != FXSheet::Outcome::Accepted || !list->Country())
            return;
        // The name goes to mCountry and the code to its field; neither reaches the contact before
        // Apply.
        mCountry = list->Country()->Name();
        Control<FXEditField>(QStringLiteral("ContactCountryCodeField"))->SetText(list->Country()->Code());
        EnableApplyButton();
    });
}

void FXInspectorWindow::ConnectContactHandlers() {
    ConnectEntry(Control<FXEditField>(QStringLiteral("ContactFullNameField")), &FXEditField::LostFocus,
                 &FXInspectorWindow::ContactFullNameField_LostFocus);
    ConnectEntry(Control<FXEditField>(QStringLiteral("ContactLastNameField")), &FXEditField::LostFocus,
                 &FXInspectorWindow::ContactLastNameField_LostFocus);
    // Connected to clicked, which setChecked does not send, so filling the panel does not set off
    // the smart dialing rules.
    ConnectEntry(Control<QCheckBox>(QStringLiteral("InspectorContactSmartDialing")), &QCheckBox::clicked,
                 &FXInspectorWindow::InspectorContactSmartDialing_Action);
    ConnectEntry(Control<QToolButton>(QStringLiteral("ContactCountryButton")), &QToolButton::clicked,
                 &FXInspectorWindow::ContactCountryButton_Action);
}
