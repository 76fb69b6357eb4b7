/*
 * Leads the edit command either to a composer, for faxes selected in the pending folder, or to the
 * inspector for everything else. Event_Perform makes that choice from the window's folder and
 * selection, and EditPending then handles the faxes one by one. Event_ShouldEnable and
 * Event_ShouldHide read the same selection to decide how the command appears.
 */
#include "FXEditAction.h"

#include "FXBrowserTarget.h"
#include "FXClaimedFaxNote.h"
#include "FXComposerTarget.h"
#include "FXDocumentOpener.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"

#include <algorithm>

bool FXEditAction::AnyAccountOnline() const {
    const QList<std::shared_ptr<FXAccount>> accounts = mSession.Accounts().Accounts();
    return std::any_of(accounts.begin(), accounts.end(), [](const std::shared_ptr<FXAccount>& account) {
        return account && account->Online();
    });
}

void FXEditAction::Event_Perform() {
    try {
        if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
            const std::shared_ptr<FXObject> folder = browser->SelectedFolder();
            const QList<std::shared_ptr<FXObject>> items = browser->SelectedItems();
            // Both parts are needed: the pending folder with nothing selected goes to the
            // inspector.
            if (dynamic_cast<FXPendingFaxesFolder*>(folder.get()) && !items.isEmpty())
                EditPending(items);
            else
                FXDocumentOpener::OpenInspector();
        } else if (TargetAs<FXComposerTarget>()) {
            FXDocumentOpener::OpenInspector();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXEditAction::EditPending(const QList<std::shared_ptr<FXObject>>& items) {
    // A composer on a fax being sent would show files that the send then deletes.
    if (FXClaimedFaxNote::Refuse(items, TargetWindow()))
        return;
    for (const auto& fax : FaxesIn<FXOutgoingFax>(items, "pending")) {
        // Looked up before the accounts are, so a composer already open comes forward even while
        // every account is offline. It also keeps a second composer from opening on the same fax.
        if (FXComposerTarget* composer = ComposerOf(fax)) {
            composer->Show();
        } else if (AnyAccountOnline()) {
            FXDocumentOpener::OpenComposer(fax);
        } else {
            // A pending fax is sent from its composer, which needs an account to send through.
            FXQuestion note;
            note.icon = FXQuestion::Icon::Note;
            note.message =
                QStringLiteral("There are no user accounts online. Pending Faxes are not available.");
            note.actionButton = QStringLiteral("OK");
            // The empty callback means nothing waits for the answer; the note has a single button
            // and the loop goes on.
            FXSessionPrompts::AskWithin(note, TargetWindow(), {});
        }
    }
}

FXComposerTarget* FXEditAction::ComposerOf(const std::shared_ptr<FXOutgoingFax>& fax) {
    for (FXWindow* window : FXWindow::Windows()) {
        auto* composer = dynamic_cast<FXComposerTarget*>(window);
        // Compares pointers, so only a composer holding this same fax object matches, not one with
        // equal contents. A closed window can still be in the list and is passed over.
        if (composer && !window->Closed() && composer->OutgoingFax() == fax)
            return composer;
    }
    return nullptr;
}

// The folder decides first, and the order matters. An account or local incoming folder enables the
// command whatever is selected, and the sent folder has to refuse before the last test, which
// would otherwise accept a single outgoing fax there. An address book with two entries selected
// falls through to that test and fails it, as neither is looked at as a fax.
bool FXEditAction::Event_ShouldEnable() {
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        const std::shared_ptr<FXObject> folder = browser->SelectedFolder();
        const QList<std::shared_ptr<FXObject>> items = browser->SelectedItems();
        if (dynamic_cast<FXAccount*>(folder.get()) || dynamic_cast<FXLocalIncomingFolder*>(folder.get()))
            return true;
        if (dynamic_cast<FXAddressBook*>(folder.get()) && items.size() == 1)
            return true;
        if (dynamic_cast<FXPendingFaxesFolder*>(folder.get()) && !items.isEmpty())
            return true;
        if (dynamic_cast<FXSentFaxesFolder*>(folder.get()))
            return false;
        // A queued fax's details are edited in the inspector, one at a time.
        const auto* fax =
            items.size() == 1 ? dynamic_cast<const FXOutgoingFax*>(items.first().get()) : nullptr;
        return fax && !fax->Confidential();
    }
    if (FXComposerTarget* composer = TargetAs<FXComposerTarget>())
        return composer->SelectedContacts().size() == 1;
    return false;
}

bool FXEditAction::Event_ShouldHide() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    // With no folder selected the cast gives null, so the command stays visible in the main
    // window.
    return !browser || dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get());
}
