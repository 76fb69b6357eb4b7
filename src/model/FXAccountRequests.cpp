// The account's request methods for the session, settings, privileges, directory and server
// information commands: each makes its command for the account, runs it once and hands any
// failure on.
#include "FXAccount.h"

#include "FXChangeHints.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/RunLock.h"
#include "rpc/FXRPCClient.h"
#include "rpc/commands/FXAddServerAddressBookEntryCmd.h"
#include "rpc/commands/FXAddToBlockListCmd.h"
#include "rpc/commands/FXAssignFaxCmd.h"
#include "rpc/commands/FXDeleteQueueItemCmd.h"
#include "rpc/commands/FXDeleteServerAddressBookEntryCmd.h"
#include "rpc/commands/FXGetAllGroupsCmd.h"
#include "rpc/commands/FXGetBillingFieldsInfoCmd.h"
#include "rpc/commands/FXGetCoverPagesInfoCmd.h"
#include "rpc/commands/FXGetDialingInfoCmd.h"
#include "rpc/commands/FXGetFaxLineInfoCmd.h"
#include "rpc/commands/FXGetMyMembershipCmd.h"
#include "rpc/commands/FXGetMyPrivilegesCmd.h"
#include "rpc/commands/FXGetMySettingsCmd.h"
#include "rpc/commands/FXGetQueueItemDetailsCmd.h"
#include "rpc/commands/FXGetQueueItemsCmd.h"
#include "rpc/commands/FXGetQueueUpdatesCmd.h"
#include "rpc/commands/FXGetRegisteredUsersListCmd.h"
#include "rpc/commands/FXGetServerAddressBookCmd.h"
#include "rpc/commands/FXGetServerAddressBookEntryCmd.h"
#include "rpc/commands/FXGetSessionCmd.h"
#include "rpc/commands/FXGetUserPrivilegesCmd.h"
#include "rpc/commands/FXLoginCmd.h"
#include "rpc/commands/FXLogoutCmd.h"
#include "rpc/commands/FXModifyServerAddressBookEntryCmd.h"
#include "rpc/commands/FXPutAddressBookCmd.h"
#include "rpc/commands/FXRejectQueueItemCmd.h"
#include "rpc/commands/FXResendFaxCmd.h"
#include "rpc/commands/FXRetrieveFaxCmd.h"
#include "rpc/commands/FXRetrieveFaxPreviewCmd.h"
#include "rpc/commands/FXSendFaxCmd.h"
#include "rpc/commands/FXSetMySettingsCmd.h"
#include "rpc/commands/FXSetQueueItemDetailsCmd.h"
#include "rpc/commands/FXSuspendQueueItemCmd.h"
#include "rpc/commands/FXUnsuspendQueueItemCmd.h"

namespace {
// Builds the command as a temporary, runs it and destroys it in one statement. The shared pointer
// made for it lives until that statement ends, so the account can't be destroyed during the run.
// This needs an account already owned by a shared pointer, as New gives; for one that is not,
// shared_from_this throws inside the try and is handed on like a failed request.
template <class Command> void RunCommand(FXAccount& account, const char* place) {
    try {
        Command(std::static_pointer_cast<FXAccount>(account.shared_from_this())).Run();
    } catch (...) {
        // The place text names the method that was called, since this template is shared by many
        // of them and could not tell them apart.
        ExceptionExtensions::Cascade(QLatin1String(place));
    }
}
} // namespace

// Makes a new client at each call, owned by the caller. The client receives a plain pointer to the
// server record and so no share in its ownership.
std::unique_ptr<FXRPCClient> FXAccount::RPCClient() const {
    return std::make_unique<FXRPCClient>(mServer.get());
}

void FXAccount::RequestSession() {
    RunCommand<FXGetSessionCmd>(*this, "FXAccount.RequestSession");
}

void FXAccount::Login() {
    RunCommand<FXLoginCmd>(*this, "FXAccount.Login");
}

void FXAccount::Logout() {
    RunCommand<FXLogoutCmd>(*this, "FXAccount.Logout");
}

void FXAccount::GetSettings() {
    RunCommand<FXGetMySettingsCmd>(*this, "FXAccount.GetSettings");
}

void FXAccount::SetSettings() {
    RunCommand<FXSetMySettingsCmd>(*this, "FXAccount.SetSettings");
}

void FXAccount::GetPrivileges() {
    RunCommand<FXGetMyPrivilegesCmd>(*this, "FXAccount.GetPrivileges");
}

void FXAccount::GetUserPrivileges() {
    RunCommand<FXGetUserPrivilegesCmd>(*this, "FXAccount.GetUserPrivileges");
}

void FXAccount::GetUsers() {
    RunCommand<FXGetRegisteredUsersListCmd>(*this, "FXAccount.GetUsers");
}

void FXAccount::GetMembership() {
    RunCommand<FXGetMyMembershipCmd>(*this, "FXAccount.GetMembership");
}

void FXAccount::GetAllGroups() {
    RunCommand<FXGetAllGroupsCmd>(*this, "FXAccount.GetAllGroups");
}

void FXAccount::GetCoverPages() {
    RunCommand<FXGetCoverPagesInfoCmd>(*this, "FXAccount.GetCoverPages");
}

void FXAccount::GetBillingFields() {
    RunCommand<FXGetBillingFieldsInfoCmd>(*this, "FXAccount.GetBillingFields");
}

void FXAccount::GetDialingInfo() {
    RunCommand<FXGetDialingInfoCmd>(*this, "FXAccount.GetDialingInfo");
}

void FXAccount::GetFaxLines() {
    RunCommand<FXGetFaxLineInfoCmd>(*this, "FXAccount.GetFaxLines");
}

namespace {
// The queue, fax item and address book requests hand their arguments to the command.
template <class Command, class... Arguments>
void RunCommandWith(FXAccount& account, const char* place, Arguments&&... arguments) {
    try {
        // Forwarding passes the arguments on as the caller gave them. Temporaries among them last
        // until Run returns, because construction and run are one statement.
        Command(std::static_pointer_cast<FXAccount>(account.shared_from_this()),
                std::forward<Arguments>(arguments)...)
            .Run();
    } catch (...) {
        ExceptionExtensions::Cascade(QLatin1String(place));
    }
}

// Both queues are switched together, because one download covers the two of them.
void MarkQueuesLoading(FXAccount& account, bool loading) {
    account.IncomingQueue()->SetLoading(loading);
    account.OutgoingQueue()->SetLoading(loading);
}
} // namespace

// Downloads the whole lists. The order is: note the poll time, mark both queues as loading, run
// the command, clear the marks, then send the notices. On failure the marks are cleared too, but
// no notice of added items goes out.
void FXAccount::GetQueueItems() {
    try {
        // Set before the request, so the polling interval counts from the start of a download and
        // not from its end. A failed request counts as a poll as well.
        SetLastPoll(TickCount());
        MarkQueuesLoading(*this, true);
        try {
            FXGetQueueItemsCmd(std::static_pointer_cast<FXAccount>(shared_from_this())).Run();
        } catch (...) {
            // Watchers that wait for the end of a load would otherwise wait for ever.
            MarkQueuesLoading(*this, false);
            // Rethrows the same exception to the outer handler, which adds the name of this method
            // before handing it on.
            throw;
        }
        // Cleared before the notices below, so that a watcher reacting to them finds the queues no
        // longer loading.
        MarkQueuesLoading(*this, false);
        // The null item goes with a hint that speaks of all items: one notice for each queue
        // instead of one for each fax.
        IncomingQueue()->Changed(nullptr, FXChangeHints::AllItemsAdded);
        OutgoingQueue()->Changed(nullptr, FXChangeHints::AllItemsAdded);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.GetQueueItems"));
    }
}

// Asks for the changes only. Unlike GetQueueItems it neither marks the queues as loading nor sends
// a notice of its own here.
void FXAccount::GetQueueUpdates() {
    SetLastPoll(TickCount());
    RunCommand<FXGetQueueUpdatesCmd>(*this, "FXAccount.GetQueueUpdates");
}

void FXAccount::GetFax(const std::shared_ptr<FXFax>& fax, FXProgressMonitor* monitor) {
    // A second request for a fax that is already being retrieved returns at once, without an error
    // and without touching the monitor. A null fax does not stop here but goes on to the command.
    if (fax && fax->mRetrievingFax)
        return;
    RunCommandWith<FXRetrieveFaxCmd>(*this, "FXAccount.GetFax", fax, monitor);
}

void FXAccount::GetFaxPreview(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXRetrieveFaxPreviewCmd>(*this, "FXAccount.GetFaxPreview", fax);
}

void FXAccount::GetFaxDetails(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXGetQueueItemDetailsCmd>(*this, "FXAccount.GetFaxDetails", fax);
}

void FXAccount::SetFaxDetails(const std::shared_ptr<FXOutgoingFax>& fax, const QString& subject,
                              const QString& sender, const std::shared_ptr<FXContact>& recipient,
                              const QDateTime& dateTime) {
    RunCommandWith<FXSetQueueItemDetailsCmd>(*this, "FXAccount.SetFaxDetails", fax, subject, sender,
                                             recipient, dateTime);
}

void FXAccount::SendFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXSendFaxCmd>(*this, "FXAccount.SendFax", fax);
}

// HoldFax and ReleaseFax are a pair: the first runs the suspend command, the second the unsuspend
// command on the same kind of fax.
void FXAccount::HoldFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXSuspendQueueItemCmd>(*this, "FXAccount.HoldFax", fax);
}

void FXAccount::ReleaseFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXUnsuspendQueueItemCmd>(*this, "FXAccount.ReleaseFax", fax);
}

void FXAccount::ResendFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXResendFaxCmd>(*this, "FXAccount.ResendFax", fax);
}

void FXAccount::RejectFax(const std::shared_ptr<FXOutgoingFax>& fax, const QString& reason) {
    RunCommandWith<FXRejectQueueItemCmd>(*this, "FXAccount.RejectFax", fax, reason);
}

void FXAccount::DeleteFax(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXDeleteQueueItemCmd>(*this, "FXAccount.DeleteFax", fax);
}

void FXAccount::AssignFax(const std::shared_ptr<FXIncomingFax>& fax, const QString& sender,
                          const QString& senderNumber, const QString& recipient, const QString& subject) {
    RunCommandWith<FXAssignFaxCmd>(*this, "FXAccount.AssignFax", fax, sender, senderNumber, recipient,
                                   subject);
}

// Sends one command for each fax, in list order, and stops at the first failure. With three faxes
// of which the second fails, the first has already been sent and the third is not tried. An empty
// list sends nothing.
void FXAccount::BlockIncomingFaxNumbers(const QList<std::shared_ptr<FXIncomingFax>>& faxes) {
    try {
        for (const auto& fax : faxes) {
            // A null fax is skipped and does not end the walk. Faxes with the same number are not
            // merged: each one runs its own command.
            if (!fax)
                continue;
            FXAddToBlockListCmd(std::static_pointer_cast<FXAccount>(shared_from_this()), fax->Sender(),
                                fax->SenderNumber())
                .Run();
            // Lets other work have its turn between two requests, as a long list would otherwise
            // run through in one go.
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.BlockNumbers"));
    }
}

namespace {
// The server's results for an entry that is gone, being edited elsewhere, or changed meanwhile.
constexpr int kEntryGone = -17040;
constexpr int kEntryBeingEdited = -17041;
constexpr int kEntryChanged = -17042;

// Runs command; an entry being edited elsewhere gets the text that says so.
template <class Command, class... Arguments>
void RunEntryCommand(FXAccount& account, Arguments&&... arguments) {
    // Used by the modify and delete requests. It only changes the text of one error; the exception
    // itself continues to the caller with its number, so ModifyServerAddressBookEntry can still
    // tell the cases apart.
    try {
        Command(std::static_pointer_cast<FXAccount>(account.shared_from_this()),
                std::forward<Arguments>(arguments)...)
            .Run();
    } catch (FXCommandException& error) {
        // The exception is caught by non-const reference, so the new message is set on the very
        // object that the throw below passes on. Other numbers keep the message they came with.
        if (error.ErrorNumber() == kEntryBeingEdited)
            error.SetMessage(AppServices::LocalizedString(
                QStringLiteral("CmdModifyServerAddressBookEntryFailedBeingEditedMessage")));
        throw;
    }
}
} // namespace

void FXAccount::GetAddressBook() {
    RunCommand<FXGetServerAddressBookCmd>(*this, "FXAccount.GetAddressBook");
}

// Reads one entry again from the server. Answers true when the entry was read and false when the
// server no longer has it, in which case the local copy is gone too. Every other failure is
// thrown, so false never stands for a failed connection.
bool FXAccount::GetAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        try {
            FXGetServerAddressBookEntryCmd(std::static_pointer_cast<FXAccount>(shared_from_this()), contact)
                .Run();
        } catch (const FXCommandException& error) {
            // Only the result for a vanished entry, -17040, is handled here. With another number,
            // such as -17041, the rethrow leaves for the outer handler.
            if (error.ErrorNumber() != kEntryGone)
                throw;
            AppServices::Log(QStringLiteral("The entry is gone from the server; its local copy is deleted"),
                             error.Message());
            DeleteLocalCopyOfServerContact(contact);
            return false;
        }
        return true;
    } catch (...) {
        // Cascade must not return: after it the function would end without a value.
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.GetAddressBookEntry"));
    }
}

void FXAccount::AddServerAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        FXAddServerAddressBookEntryCmd(std::static_pointer_cast<FXAccount>(shared_from_this()), contact)
            .Run();
        // Reached only when the server accepted the entry, so a failed request adds nothing to the
        // account's contacts.
        AddLocalCopyOfServerContact(contact);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.AddServerAddressBookEntry"));
    }
}

// Answers true when the server took the change and false when the entry had changed there first
// (-17042). On false this method has not saved the modification; the original has been read again,
// so that the caller can start from the current state. Other failures are thrown.
bool FXAccount::ModifyServerAddressBookEntry(const std::shared_ptr<FXContact>& original,
                                             const std::shared_ptr<FXContact>& modified) {
    try {
        try {
            RunEntryCommand<FXModifyServerAddressBookEntryCmd>(*this, original, modified);
        } catch (const FXCommandException& error) {
            if (error.ErrorNumber() != kEntryChanged)
                throw;
            AppServices::Log(QStringLiteral("The entry changed on the server meanwhile; it is read again"),
                             error.Message());
            // The answer is not needed here. Should the entry be gone by now, this call deletes
            // the local copy itself; should it fail, the exception leaves through the outer
            // handler and no notice is sent.
            GetAddressBookEntry(original);
            // Tells the watchers of the address book that the original may show new values.
            // Without an address book in the application there is nobody to tell.
            if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook())
                book->Changed(original.get(), QString());
            return false;
        }
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.ModifyServerAddressBookEntry"));
    }
}

void FXAccount::DeleteServerAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        // The server comes first: any failure here skips the next line and leaves the local copy
        // in place.
        RunEntryCommand<FXDeleteServerAddressBookEntryCmd>(*this, contact);
        DeleteLocalCopyOfServerContact(contact);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.DeleteServerAddressBookEntry"));
    }
}

void FXAccount::PutClientAddressBook() {
    RunCommand<FXPutAddressBookCmd>(*this, "FXAccount.PutClientAddressBook");
}
