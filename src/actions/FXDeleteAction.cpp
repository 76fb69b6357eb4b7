/*
 * Deletes what the target window has selected and keeps the command enabled only while all of that
 * may go. Collect picks the items by window and focus, FXClaimedFaxNote drops the faxes held by a
 * sender, and an FXDeleteThread does the rest on a worker. Its completion saves the address book
 * when needed, raises a failure, and closes a viewer whose fax is gone.
 */
#include "FXDeleteAction.h"

#include "FXBrowserTarget.h"
#include "FXClaimedFaxNote.h"
#include "FXComposerTarget.h"
#include "FXDeleteThread.h"
#include "FXViewerTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXFax.h"
#include "rpc/FXSessionContext.h"
#include "ui/base/FXWindow.h"

#include <QPointer>

#include <algorithm>

namespace {

// Contacts, groups and group members live in the address book's file.
bool InAddressBook(const QList<std::shared_ptr<FXObject>>& items) {
    // One such item is enough, since saving the book writes the changes of a mixed selection too.
    return std::any_of(items.begin(), items.end(), [](const std::shared_ptr<FXObject>& item) {
        return std::dynamic_pointer_cast<FXAddressBookItem>(item) ||
               std::dynamic_pointer_cast<FXGroupedContact>(item);
    });
}

QList<std::shared_ptr<FXObject>> Deletable(const QList<std::shared_ptr<FXObject>>& items) {
    QList<std::shared_ptr<FXObject>> deletable;
    for (const auto& item : items) {
        // Empty pointers are dropped here, so a window without a folder or fax ends in an empty
        // list and nothing is started.
        if (item && item->Deletable())
            deletable << item;
    }
    return deletable;
}

} // namespace

void FXDeleteAction::Event_Perform() {
    try {
        std::shared_ptr<FXAccount> account;
        FXWindow* window = TargetWindow();
        // As once the user confirmed: a fax being sent or sent meanwhile stays, with its note, and
        // the rest goes.
        const QList<std::shared_ptr<FXObject>> items = FXClaimedFaxNote::Unsent(Collect(account), window);
        if (items.isEmpty())
            return;
        auto thread = std::make_shared<FXDeleteThread>(items, window, account, mSession);
        // Viewer, window and item kind are settled before the worker starts; the completion uses
        // these copies and does not ask for the target again.
        const bool viewer = TargetAs<FXViewerTarget>() != nullptr;
        QPointer<FXWindow> target = window;
        const bool contacts = InAddressBook(items);
        StartWorker([thread] { thread->Run(); },
                    [thread, viewer, target, contacts](const std::exception_ptr& failure) {
                        // On disk at once, even after a failure part of the way: a crash before
                        // the quit's save would bring back what was deleted.
                        if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
                            book && contacts)
                            book->Save();
                        // Comes after the save, so that a failure cannot keep the book from being
                        // written, and before the close, which is for a complete deletion.
                        FXWorker::Raise(failure);
                        if (viewer && target && thread->Successful())
                            target->Close();
                    });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Sets account as a second result. It stays as passed in for a viewer, whose fax needs no address
// book account.
QList<std::shared_ptr<FXObject>> FXDeleteAction::Collect(std::shared_ptr<FXAccount>& account) const {
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        account = browser->ContactAccount();
        // The focus decides between folder and items: with a folder focused, selected items are
        // left alone. With the focus on neither, nothing is collected.
        if (browser->FocusedOnFolders())
            return Deletable({browser->SelectedFolder()});
        if (browser->FocusedOnItems())
            return Deletable(browser->GetSelectedItems());
        return {};
    }
    if (FXComposerTarget* composer = TargetAs<FXComposerTarget>()) {
        account = composer->Account();
        return Deletable(composer->SelectedContacts());
    }
    if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>())
        return Deletable({viewer->Fax()});
    return {};
}

// Stricter than Collect, which leaves out what cannot be deleted: here one such item among several
// disables the command.
bool FXDeleteAction::Event_ShouldEnable() {
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        if (browser->FocusedOnFolders())
            return AllDeletable({browser->SelectedFolder()}, browser->ContactAccount());
        if (browser->FocusedOnItems())
            return AllDeletable(browser->SelectedItems(), browser->ContactAccount());
        return false;
    }
    if (FXComposerTarget* composer = TargetAs<FXComposerTarget>())
        return AllDeletable(composer->SelectedContacts(), composer->Account());
    // No account is needed, as AllDeletable looks at it only for server contacts.
    if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>())
        return AllDeletable({viewer->Fax()}, nullptr);
    return false;
}

bool FXDeleteAction::AllDeletable(const QList<std::shared_ptr<FXObject>>& items,
                                  const std::shared_ptr<FXAccount>& account) {
    // The loop would accept an empty list, so it is refused first.
    if (items.isEmpty())
        return false;
    for (const auto& item : items) {
        if (!item || !item->Deletable())
            return false;
        const auto* contact = dynamic_cast<const FXContact*>(item.get());
        // A server contact needs an account whose user may delete entries; without an account it
        // is refused. Contacts of other kinds pass on Deletable alone.
        if (contact && contact->Kind() == FXContact::KindServer &&
            !(account && account->User()->CanDeleteAddressBookEntry()))
            return false;
    }
    return true;
}
