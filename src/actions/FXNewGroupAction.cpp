/*
 * Builds a group from the selected contacts in two stages. Event_Perform copies and checks the
 * selection, then the dialog's callback fills the group, appends it to the book and saves. The
 * members are those selected when the command ran, whatever is selected by the time the name is
 * given.
 */
#include "FXNewGroupAction.h"

#include "FXBrowserTarget.h"
#include "FXComposerTarget.h"
#include "FXDocumentOpener.h"
#include "FXGroupMemberNote.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "ui/base/FXWindow.h"

#include <algorithm>

// The test for an empty selection is needed because all_of is true for an empty range. Two
// contacts and a group give false: one item that is no contact is enough.
bool FXNewGroupAction::Event_ShouldEnable() {
    const QList<std::shared_ptr<FXObject>> items = AddressBookSelection();
    return !items.isEmpty() &&
           std::all_of(items.begin(), items.end(), [](const std::shared_ptr<FXObject>& item) {
               return std::dynamic_pointer_cast<FXContact>(item) != nullptr;
           });
}

// Narrower than the enabling rule: in a composer the command can be enabled and still hidden.
bool FXNewGroupAction::Event_ShouldHide() {
    const FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    return !(browser && std::dynamic_pointer_cast<FXAddressBook>(browser->SelectedFolder()));
}

void FXNewGroupAction::Event_Perform() {
    try {
        QList<std::shared_ptr<FXContact>> contacts;
        for (const std::shared_ptr<FXObject>& item : AddressBookSelection()) {
            auto contact = std::dynamic_pointer_cast<FXContact>(item);
            // Enabling already rules such an item out, but the selection is read anew here.
            // Raising, rather than skipping the item, avoids a group that silently lacks part of
            // the selection.
            if (!contact)
                throw IllegalCastException(QStringLiteral("The selection holds an item that is no contact"));
            contacts << contact;
            platform::Yield();
        }
        // An empty selection ends here, so no name is asked for a group without members.
        if (contacts.isEmpty())
            return;
        FXWindow* window = TargetWindow();
        // Before the name is asked: a group the file could not keep whole is not made.
        if (FXGroupMemberNote::Refuse(contacts, {}, window))
            return;
        FXDocumentOpener::NewGroup(
            window, Awaited<bool, std::shared_ptr<FXContactGroup>>(
                        [contacts](bool canceled, const std::shared_ptr<FXContactGroup>& group) {
                            // The outer handler may be gone when the dialog answers. A canceled
                            // dialog or a missing group returns before the book is touched.
                            try {
                                if (canceled || !group)
                                    return;
                                const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
                                if (!book)
                                    throw NilObjectException(
                                        QStringLiteral("No address book to keep the new group in"));
                                // The members go in before the group joins the book, so the book
                                // receives it complete and the one save below writes it with its
                                // members.
                                for (const std::shared_ptr<FXContact>& contact : contacts) {
                                    group->Append(contact);
                                    platform::Yield();
                                }
                                book->Append(group);
                                // On disk at once: a crash before the quit's save would lose the group.
                                book->Save();
                            } catch (...) {
                                ExceptionExtensions::CascadeAs(QStringLiteral("FXNewGroupAction.Perform"));
                            }
                        }));
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXNewGroupAction.Perform"));
    }
}
