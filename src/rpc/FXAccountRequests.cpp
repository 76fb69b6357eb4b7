#include "FXAccountRequests.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/CancelToken.h"
#include "platform/RunLock.h"
#include "platform/WorkerTurn.h"
#include "rpc/FXCommand.h"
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
template <class Command>
void RunCommand(const FXSessionContext& context, const std::shared_ptr<FXAccount>& account,
                const char* place) {
    try {
        Command(account).Run(context);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QLatin1String(place));
    }
}
} // namespace

FXAccountRequests::FXAccountRequests(std::shared_ptr<FXAccount> account, const FXSessionContext& context)
    : mAccount(std::move(account)), mContext(context) {}

void FXAccountRequests::RequestSession() {
    RunCommand<FXGetSessionCmd>(mContext, mAccount, "FXAccount.RequestSession");
}

void FXAccountRequests::Login() {
    RunCommand<FXLoginCmd>(mContext, mAccount, "FXAccount.Login");
}

void FXAccountRequests::Logout() {
    RunCommand<FXLogoutCmd>(mContext, mAccount, "FXAccount.Logout");
}

void FXAccountRequests::GetSettings() {
    RunCommand<FXGetMySettingsCmd>(mContext, mAccount, "FXAccount.GetSettings");
}

void FXAccountRequests::SetSettings() {
    RunCommand<FXSetMySettingsCmd>(mContext, mAccount, "FXAccount.SetSettings");
}

void FXAccountRequests::GetPrivileges() {
    RunCommand<FXGetMyPrivilegesCmd>(mContext, mAccount, "FXAccount.GetPrivileges");
}

void FXAccountRequests::GetUserPrivileges() {
    RunCommand<FXGetUserPrivilegesCmd>(mContext, mAccount, "FXAccount.GetUserPrivileges");
}

void FXAccountRequests::GetUsers() {
    RunCommand<FXGetRegisteredUsersListCmd>(mContext, mAccount, "FXAccount.GetUsers");
}

void FXAccountRequests::GetMembership() {
    RunCommand<FXGetMyMembershipCmd>(mContext, mAccount, "FXAccount.GetMembership");
}

void FXAccountRequests::GetAllGroups() {
    RunCommand<FXGetAllGroupsCmd>(mContext, mAccount, "FXAccount.GetAllGroups");
}

void FXAccountRequests::GetCoverPages() {
    RunCommand<FXGetCoverPagesInfoCmd>(mContext, mAccount, "FXAccount.GetCoverPages");
}

void FXAccountRequests::GetBillingFields() {
    RunCommand<FXGetBillingFieldsInfoCmd>(mContext, mAccount, "FXAccount.GetBillingFields");
}

void FXAccountRequests::GetDialingInfo() {
    RunCommand<FXGetDialingInfoCmd>(mContext, mAccount, "FXAccount.GetDialingInfo");
}

void FXAccountRequests::GetFaxLines() {
    RunCommand<FXGetFaxLineInfoCmd>(mContext, mAccount, "FXAccount.GetFaxLines");
}

namespace {
// The queue, fax item and address book requests hand their arguments to the command.
template <class Command, class... Arguments>
void RunCommandWith(const FXSessionContext& context, const std::shared_ptr<FXAccount>& account,
                    const char* place, Arguments&&... arguments) {
    try {
        Command(account, std::forward<Arguments>(arguments)...).Run(context);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QLatin1String(place));
    }
}

void MarkQueuesLoading(FXAccount& account, bool loading) {
    account.IncomingQueue()->SetLoading(loading);
    account.OutgoingQueue()->SetLoading(loading);
}

// A queue download or update that failed leaves the queues out of step with the server,
// unless the server refused it: it then listed nothing and saw nothing listed.
void NoteFailedQueueLists(FXAccount& account, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const FXHTTPException&) {
        account.SetQueuesOutOfStep(true);
    } catch (const FXCommandException& error) {
        if (error.ErrorNumber() == FXCommand::kServerUnreachable ||
            error.ErrorNumber() == FXCommand::kBadResponse)
            account.SetQueuesOutOfStep(true);
    } catch (...) {
        account.SetQueuesOutOfStep(true);
    }
}
} // namespace

void FXAccountRequests::GetQueueItems() {
    try {
        mAccount->SetLastPoll(FXAccount::TickCount());
        const platform::WorkerTurn::Scope turn(mAccount->QueueListsTurn());
        // Work cancelled before its request leaves the queues in step.
        platform::CancelToken::Current().ThrowIfCancelled();
        MarkQueuesLoading(*mAccount, true);
        try {
            FXGetQueueItemsCmd(mAccount).Run(mContext);
        } catch (...) {
            // Watchers that wait for the end of a load would otherwise wait for ever.
            MarkQueuesLoading(*mAccount, false);
            NoteFailedQueueLists(*mAccount, std::current_exception());
            throw;
        }
        mAccount->SetQueuesOutOfStep(false);
        MarkQueuesLoading(*mAccount, false);
        mAccount->IncomingQueue()->Changed(nullptr, FXChangeHints::AllItemsAdded);
        mAccount->OutgoingQueue()->Changed(nullptr, FXChangeHints::AllItemsAdded);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAccount.GetQueueItems"));
    }
}

void FXAccountRequests::GetQueueUpdates() {
    try {
        mAccount->SetLastPoll(FXAccount::TickCount());
        const platform::WorkerTurn::Scope turn(mAccount->QueueListsTurn());
        platform::CancelToken::Current().ThrowIfCancelled();
        try {
            // The whole lists, applied row by row like an update, so that the lists keep their
            // selection; items they no longer name go.
            if (mAccount->QueuesOutOfStep()) {
                AppServices::Log(QStringLiteral("A queue update did not complete; the whole lists are read"));
                FXGetQueueItemsCmd(mAccount).Run(mContext);
            } else {
                FXGetQueueUpdatesCmd(mAccount).Run(mContext);
            }
        } catch (...) {
            NoteFailedQueueLists(*mAccount, std::current_exception());
            throw;
        }
        mAccount->SetQueuesOutOfStep(false);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAccount.GetQueueUpdates"));
    }
}

void FXAccountRequests::GetFax(const std::shared_ptr<FXFax>& fax, FXProgressMonitor* monitor) {
    if (fax && fax->mRetrievingFax)
        return;
    RunCommandWith<FXRetrieveFaxCmd>(mContext, mAccount, "FXAccount.GetFax", fax, monitor);
}

void FXAccountRequests::GetFaxPreview(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXRetrieveFaxPreviewCmd>(mContext, mAccount, "FXAccount.GetFaxPreview", fax);
}

void FXAccountRequests::GetFaxDetails(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXGetQueueItemDetailsCmd>(mContext, mAccount, "FXAccount.GetFaxDetails", fax);
}

void FXAccountRequests::SetFaxDetails(const std::shared_ptr<FXOutgoingFax>& fax, const QString& subject,
                                      const QString& sender, const std::shared_ptr<FXContact>& recipient,
                                      const QDateTime& dateTime) {
    RunCommandWith<FXSetQueueItemDetailsCmd>(mContext, mAccount, "FXAccount.SetFaxDetails", fax, subject,
                                             sender, recipient, dateTime);
}

void FXAccountRequests::SendFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXSendFaxCmd>(mContext, mAccount, "FXAccount.SendFax", fax);
}

void FXAccountRequests::HoldFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXSuspendQueueItemCmd>(mContext, mAccount, "FXAccount.HoldFax", fax);
}

void FXAccountRequests::ReleaseFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXUnsuspendQueueItemCmd>(mContext, mAccount, "FXAccount.ReleaseFax", fax);
}

void FXAccountRequests::ResendFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXResendFaxCmd>(mContext, mAccount, "FXAccount.ResendFax", fax);
}

void FXAccountRequests::RejectFax(const std::shared_ptr<FXOutgoingFax>& fax, const QString& reason) {
    RunCommandWith<FXRejectQueueItemCmd>(mContext, mAccount, "FXAccount.RejectFax", fax, reason);
}

void FXAccountRequests::DeleteFax(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXDeleteQueueItemCmd>(mContext, mAccount, "FXAccount.DeleteFax", fax);
}

void FXAccountRequests::AssignFax(const std::shared_ptr<FXIncomingFax>& fax, const QString& sender,
                                  const QString& senderNumber, const QString& recipient,
                                  const QString& subject) {
    RunCommandWith<FXAssignFaxCmd>(mContext, mAccount, "FXAccount.AssignFax", fax, sender, senderNumber,
                                   recipient, subject);
}

void FXAccountRequests::BlockIncomingFaxNumbers(const QList<std::shared_ptr<FXIncomingFax>>& faxes) {
    try {
        for (const auto& fax : faxes) {
            if (!fax)
                continue;
            FXAddToBlockListCmd(mAccount, fax->Sender(), fax->SenderNumber()).Run(mContext);
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAccount.BlockNumbers"));
    }
}

namespace {
// The server's results for an entry that is gone, being edited elsewhere, or changed meanwhile.
constexpr int kEntryGone = -17040;
constexpr int kEntryBeingEdited = -17041;
constexpr int kEntryChanged = -17042;

// Runs command; an entry being edited elsewhere gets the text that says so.
template <class Command, class... Arguments>
void RunEntryCommand(const FXSessionContext& context, const std::shared_ptr<FXAccount>& account,
                     Arguments&&... arguments) {
    try {
        Command(account, std::forward<Arguments>(arguments)...).Run(context);
    } catch (FXCommandException& error) {
        if (error.ErrorNumber() == kEntryBeingEdited)
            error.SetMessage(AppServices::LocalizedString(
                QStringLiteral("CmdModifyServerAddressBookEntryFailedBeingEditedMessage")));
        throw;
    }
}
} // namespace

void FXAccountRequests::GetAddressBook() {
    RunCommand<FXGetServerAddressBookCmd>(mContext, mAccount, "FXAccount.GetAddressBook");
}

bool FXAccountRequests::GetAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        try {
            FXGetServerAddressBookEntryCmd(mAccount, contact).Run(mContext);
        } catch (const FXCommandException& error) {
            if (error.ErrorNumber() != kEntryGone)
                throw;
            AppServices::Log(QStringLiteral("The entry is gone from the server; its local copy is deleted"),
                             error.Message());
            mAccount->DeleteLocalCopyOfServerContact(contact);
            return false;
        }
        return true;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAccount.GetAddressBookEntry"));
    }
}

void FXAccountRequests::AddServerAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        FXAddServerAddressBookEntryCmd(mAccount, contact).Run(mContext);
        mAccount->AddLocalCopyOfServerContact(contact);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAccount.AddServerAddressBookEntry"));
    }
}

bool FXAccountRequests::ModifyServerAddressBookEntry(const std::shared_ptr<FXContact>& original,
                                                     const std::shared_ptr<FXContact>& modified) {
    try {
        try {
            RunEntryCommand<FXModifyServerAddressBookEntryCmd>(mContext, mAccount, original, modified);
        } catch (const FXCommandException& error) {
            if (error.ErrorNumber() != kEntryChanged)
                throw;
            AppServices::Log(QStringLiteral("The entry changed on the server meanwhile; it is read again"),
                             error.Message());
            GetAddressBookEntry(original);
            if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook())
                book->Changed(original.get(), QString());
            return false;
        }
        return true;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAccount.ModifyServerAddressBookEntry"));
    }
}

void FXAccountRequests::DeleteServerAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        RunEntryCommand<FXDeleteServerAddressBookEntryCmd>(mContext, mAccount, contact);
        mAccount->DeleteLocalCopyOfServerContact(contact);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAccount.DeleteServerAddressBookEntry"));
    }
}

void FXAccountRequests::PutClientAddressBook() {
    RunCommand<FXPutAddressBookCmd>(mContext, mAccount, "FXAccount.PutClientAddressBook");
}
