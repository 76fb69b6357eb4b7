/*
 * Opens the new-contact dialog with options taken from the front window, then stores the result by
 * one of two routes: a worker request for a server contact, or the local book with an immediate
 * save. Both routes end in AppendTo, reached only after the storing succeeded. The account and the
 * composer are picked before the dialog opens and carried in the callback.
 */
#include "FXNewContactAction.h"

#include "FXBrowserTarget.h"
#include "FXComposerTarget.h"
#include "FXDocumentOpener.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"

#include <QPointer>

// With no folder selected the cast gives null, so the command is hidden then too.
bool FXNewContactAction::Event_ShouldHide() {
    const FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    return !(browser && std::dynamic_pointer_cast<FXAddressBook>(browser->SelectedFolder()));
}

void FXNewContactAction::Event_Perform() {
    try {
        std::shared_ptr<FXAccount> account;
        bool showBox = false;
        bool forceSave = false;
        // The composer in front now takes the contact, not a window that comes to the front later.
        QPointer<FXWindow> composer;
        // The composer is tried before the main window. A front window that is neither leaves the
        // account null and both flags false, so the dialog is asked for without a server choice.
        if (FXComposerTarget* target = TargetAs<FXComposerTarget>()) {
            account = target->Account();
            showBox = true;
            composer = TargetWindow();
        } else if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
            account = browser->ContactAccount();
            showBox = true;
            forceSave = true;
        }
        // The order of the tests guards the pointers: an online account whose User() is still null
        // yields false before the permission is read.
        const bool offerServer =
            account && account->Online() && account->User() && account->User()->CanAddAddressBookEntry();
        FXDocumentOpener::NewContact(
            showBox, forceSave, offerServer,
            Awaited<bool, std::shared_ptr<FXContact>>(
                [this, account, composer](bool canceled, const std::shared_ptr<FXContact>& contact) {
                    // The callback may run after Event_Perform has returned, where the outer
                    // handler no longer covers it.
                    try {
                        if (canceled || !contact)
                            return;
                        // Both conditions are needed: a contact without an account goes on to the
                        // local book below.
                        if (contact->Kind() == FXContact::KindServer && account) {
                            // The server makes the entry and its local copy; a refusal leaves neither a
                            // copy nor a recipient.
                            StartWorker(
                                [account, contact] {
                                    FXAccountRequests(account).AddServerAddressBookEntry(contact);
                                },
                                [composer, contact](const std::exception_ptr& failure) {
                                    // Raising comes first, so that a failed request never reaches
                                    // the composer.
                                    FXWorker::Raise(failure);
                                    AppendTo(composer, contact);
                                });
                            // Without this return the server contact would also be appended to the
                            // local book below, before the worker's outcome is known.
                            return;
                        }
                        const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
                        if (!book)
                            throw NilObjectException(
                                QStringLiteral("No address book to keep the new contact in"));
                        // An unattached contact leaves the book as it was; it is saved all the same.
                        book->Append(contact);
                        // Saved before the composer is told: if the save raises, no recipient is
                        // added.
                        book->Save();
                        AppendTo(composer, contact);
                    } catch (...) {
                        ExceptionExtensions::CascadeAs(QStringLiteral("FXNewContactAction.Perform"));
                    }
                }));
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXNewContactAction.Perform"));
    }
}

// The cast of a null pointer gives null, which covers both a command that ran from no composer and
// a window destroyed meanwhile; Closed() covers one that is closed but still exists.
void FXNewContactAction::AppendTo(const QPointer<FXWindow>& composer,
                                  const std::shared_ptr<FXContact>& contact) {
    // A composer closed meanwhile gets nothing.
    if (auto* target = dynamic_cast<FXComposerTarget*>(composer.data()); target && !composer->Closed())
        target->AppendRecipient(contact, -1);
}
