// The system contacts: one contact for each fax number of the system address book's people.
#include "FXAddressBook.h"

#include "FXContact.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXChangeHints.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/VCardFolder.h"

namespace {

// The name parts that the card has, else its organisation.
QString FullName(const platform::VCardPerson& person) {
    QStringList parts;
    for (const QString& part : {person.firstName, person.middleName, person.lastName}) {
        if (!part.isEmpty())
            parts << part;
    }
    if (!parts.isEmpty())
        return parts.join(u' ');
    return person.fullName.isEmpty() ? person.organisation : person.fullName;
}

void SetPresent(FXContact& contact, const QString& field, const QString& value) {
    if (!value.isEmpty())
        contact.SetValue(field, value);
}

} // namespace

bool FXAddressBook::LoadSystemContacts() {
    try {
        const platform::VCardFolder::Contents contents =
            platform::VCardFolder(platform::VCardFolder::DefaultFolder()).Read();
        for (const QString& problem : contents.problems)
            AppServices::Log(QStringLiteral("Passed over in the system address book:"), problem);
        for (const platform::VCardPerson& person : contents.people) {
            for (const platform::VCardFax& fax : person.faxes) {
                auto contact = std::make_shared<FXContact>();
                contact->SetKind(FXContact::KindSystem);
                SetPresent(*contact, QStringLiteral("FullName"), FullName(person));
                SetPresent(*contact, QStringLiteral("FirstName"), person.firstName);
                SetPresent(*contact, QStringLiteral("LastName"), person.lastName);
                SetPresent(*contact, QStringLiteral("Company"), person.organisation);
                SetPresent(*contact, QStringLiteral("Title"), person.title);
                // As the card holds it: neither split into its parts nor smart-dialled.
                SetPresent(*contact, QStringLiteral("FaxNumber"), fax.number);
                SetPresent(*contact, QStringLiteral("Email"), person.email);
                // The street goes where the contact editor shows the street.
                SetPresent(*contact, QStringLiteral("Address2"), person.street);
                SetPresent(*contact, QStringLiteral("City"), person.city);
                SetPresent(*contact, QStringLiteral("State"), person.region);
                SetPresent(*contact, QStringLiteral("Country"), person.country);
                SetPresent(*contact, QStringLiteral("PostalCode"), person.postalCode);
                AppendInternal(contact);
                platform::Yield();
            }
        }
        return true;
    } catch (const IOException&) {
        // The contacts stay in their folder; the user is told, and the next load tries again.
        AppServices::ReportError(std::current_exception());
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::UnloadSystemContacts() {
    try {
        while (!mSystemContacts.isEmpty()) {
            const std::shared_ptr<FXContact> contact = mSystemContacts.takeLast();
            FXFolder::Remove(contact);
            contact->LeaveGroups();
            platform::Yield();
        }
        mSystemContactsLoaded = false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
