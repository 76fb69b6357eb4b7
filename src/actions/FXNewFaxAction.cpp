/*
 * Opens a composer whatever window is in front; only the list of first recipients differs. It
 * stays empty unless the main window shows the address book.
 */
#include "FXNewFaxAction.h"

#include "FXBrowserTarget.h"
#include "FXDocumentOpener.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXAddressBookItem.h"

void FXNewFaxAction::Event_Perform() {
    try {
        QList<std::shared_ptr<FXAddressBookItem>> recipients;
        const FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
        // The folder is tested before the selection is read, so items selected in another folder
        // never become recipients.
        if (browser && dynamic_cast<FXAddressBook*>(browser->SelectedFolder().get())) {
            // A member row under an expanded group is no address book item of its own.
            for (const std::shared_ptr<FXObject>& item : browser->SelectedItems())
                if (auto entry = std::dynamic_pointer_cast<FXAddressBookItem>(item))
                    recipients << entry;
        }
        FXDocumentOpener::OpenNewComposer(recipients);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
