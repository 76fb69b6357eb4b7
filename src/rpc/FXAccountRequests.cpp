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
#include "platform/RunLock.h"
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
template <class Command> void RunCommand(const std::shared_ptr<FXAccount>& account, const char* place) {
    try {
        Command(account).Run();
    } catch (...) {
        ExceptionExtensions::Cascade(QLatin1String(place));
    }
}
} // namespace

FXAccountRequests::FXAccountRequests(std::shared_ptr<FXAccount> account) : mAccount(std::move(account)) {}

void FXAccountRequests::RequestSession() {
    RunCommand<FXGetSessionCmd>(mAccount, "FXAccount.RequestSession");
}

void FXAccountRequests::Login() {
    RunCommand<FXLoginCmd>(mAccount, "FXAccount.Login");
}

void FXAccountRequests::Logout() {
    RunCommand<FXLogoutCmd>(mAccount, "FXAccount.Logout");
}

void FXAccountRequests::GetSettings() {
    RunCommand<FXGetMySettingsCmd>(mAccount, "FXAccount.GetSettings");
}

void FXAccountRequests::SetSettings() {
    RunCommand<FXSetMySettingsCmd>(mAccount, "FXAccount.SetSettings");
}

void FXAccountRequests::GetPrivileges() {
    RunCommand<FXGetMyPrivilegesCmd>(mAccount, "FXAccount.GetPrivileges");
}

void FXAccountRequests::GetUserPrivileges() {
    RunCommand<FXGetUserPrivilegesCmd>(mAccount, "FXAccount.GetUserPrivileges");
}

void FXAccountRequests::GetUsers() {
    RunCommand<FXGetRegisteredUsersListCmd>(mAccount, "FXAccount.GetUsers");
}

void FXAccountRequests::GetMembership() {
    RunCommand<FXGetMyMembershipCmd>(mAccount, "FXAccount.GetMembership");
}

void FXAccountRequests::GetAllGroups() {
    RunCommand<FXGetAllGroupsCmd>(mAccount, "FXAccount.GetAllGroups");
}

void FXAccountRequests::GetCoverPages() {
    RunCommand<FXGetCoverPagesInfoCmd>(mAccount, "FXAccount.GetCoverPages");
}

void FXAccountRequests::GetBillingFields() {
    RunCommand<FXGetBillingFieldsInfoCmd>(mAccount, "FXAccount.GetBillingFields");
}

void FXAccountRequests::GetDialingInfo() {
    RunCommand<FXGetDialingInfoCmd>(mAccount, "FXAccount.GetDialingInfo");
}

void FXAccountRequests::GetFaxLines() {
    RunCommand<FXGetFaxLineInfoCmd>(mAccount, "FXAccount.GetFaxLines");
}

namespace {
// The queue, fax item and address book requests hand their arguments to the command.
template <class Command, class... Arguments>
void RunCommandWith(const std::shared_ptr<FXAccount>& account, const char* place, Arguments&&... arguments) {
    try {
        Command(account, std::forward<Arguments>(arguments)...).Run();
    } catch (...) {
        ExceptionExtensions::Cascade(QLatin1String(place));
    }
}

void MarkQueuesLoading(FXAccount& account, bool loading) {
    account.IncomingQueue()->SetLoading(loading);
    account.OutgoingQueue()->SetLoading(loading);
}
} // namespace

void FXAccountRequests::GetQueueItems() {
    try {
        mAccount->SetLastPoll(FXAccount::TickCount());
        MarkQueuesLoading(*mAccount, true);
        try {
            FXGetQueueItemsCmd(mAccount).Run();
        } catch (...) {
            // Watchers that wait for the end of a load would otherwise wait for ever.
            MarkQueuesLoading(*mAccount, false);
            throw;
        }
        MarkQueuesLoading(*mAccount, false);
        mAccount->IncomingQueue()->Changed(nullptr, FXChangeHints::AllItemsAdded);
        mAccount->OutgoingQueue()->Changed(nullptr, FXChangeHints::AllItemsAdded);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.GetQueueItems"));
    }
}

void FXAccountRequests::GetQueueUpdates() {
    mAccount->SetLastPoll(FXAccount::TickCount());
    RunCommand<FXGetQueueUpdatesCmd>(mAccount, "FXAccount.GetQueueUpdates");
}

void FXAccountRequests::GetFax(const std::shared_ptr<FXFax>& fax, FXProgressMonitor* monitor) {
    if (fax && fax->mRetrievingFax)
        return;
    RunCommandWith<FXRetrieveFaxCmd>(mAccount, "FXAccount.GetFax", fax, monitor);
}

void FXAccountRequests::GetFaxPreview(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXRetrieveFaxPreviewCmd>(mAccount, "FXAccount.GetFaxPreview", fax);
}

void FXAccountRequests::GetFaxDetails(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXGetQueueItemDetailsCmd>(mAccount, "FXAccount.GetFaxDetails", fax);
}

void FXAccountRequests::SetFaxDetails(const std::shared_ptr<FXOutgoingFax>& fax, const QString& subject,
                              const QString& sender, const std::shared_ptr<FXContact>& recipient,
                              const QDateTime& dateTime) {
    RunCommandWith<FXSetQueueItemDetailsCmd>(mAccount, "FXAccount.SetFaxDetails", fax, subject, sender,
                                             recipient, dateTime);
}

void FXAccountRequests::SendFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXSendFaxCmd>(mAccount, "FXAccount.SendFax", fax);
}

void FXAccountRequests::HoldFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXSuspendQueueItemCmd>(mAccount, "FXAccount.HoldFax", fax);
}

void FXAccountRequests::ReleaseFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXUnsuspendQueueItemCmd>(mAccount, "FXAccount.ReleaseFax", fax);
}

void FXAccountRequests::ResendFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    RunCommandWith<FXResendFaxCmd>(mAccount, "FXAccount.ResendFax", fax);
}

void FXAccountRequests::RejectFax(const std::shared_ptr<FXOutgoingFax>& fax, const QString& reason) {
    RunCommandWith<FXRejectQueueItemCmd>(mAccount, "FXAccount.RejectFax", fax, reason);
}

void FXAccountRequests::DeleteFax(const std::shared_ptr<FXFax>& fax) {
    RunCommandWith<FXDeleteQueueItemCmd>(mAccount, "FXAccount.DeleteFax", fax);
}

void FXAccountRequests::AssignFax(const std::shared_ptr<FXIncomingFax>& fax, const QString& sender,
                          const QString& senderNumber, const QString& recipient, const QString& subject) {
    RunCommandWith<FXAssignFaxCmd>(mAccount, "FXAccount.AssignFax", fax, sender, senderNumber, recipient,
                                   subject);
}

void FXAccountRequests::BlockIncomingFaxNumbers(const QList<std::shared_ptr<FXIncomingFax>>& faxes) {
    try {
        for (const auto& fax : faxes) {
            if (!fax)
                continue;
            FXAddToBlockListCmd(mAccount, fax->Sender(),
                                fax->SenderNumber())
                .Run();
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
void RunEntryCommand(const std::shared_ptr<FXAccount>& account, Arguments&&... arguments) {
    try {
        Command(account, std::forward<Arguments>(arguments)...).Run();
    } catch (FXCommandException& error) {
        if (error.ErrorNumber() == kEntryBeingEdited)
            error.SetMessage(AppServices::LocalizedString(
                QStringLiteral("CmdModifyServerAddressBookEntryFailedBeingEditedMessage")));
        throw;
    }
}
} // namespace

void FXAccountRequests::GetAddressBook() {
    RunCommand<FXGetServerAddressBookCmd>(mAccount, "FXAccount.GetAddressBook");
}

bool FXAccountRequests::GetAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        try {
            FXGetServerAddressBookEntryCmd(mAccount, contact)
                .Run();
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
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.GetAddressBookEntry"));
    }
}

void FXAccountRequests::AddServerAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        FXAddServerAddressBookEntryCmd(mAccount, contact)
            .Run();
        mAccount->AddLocalCopyOfServerContact(contact);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.AddServerAddressBookEntry"));
    }
}

bool FXAccountRequests::ModifyServerAddressBookEntry(const std::shared_ptr<FXContact>& original,
                                             const std::shared_ptr<FXContact>& modified) {
    try {
        try {
            RunEntryCommand<FXModifyServerAddressBookEntryCmd>(mAccount, original, modified);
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
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.ModifyServerAddressBookEntry"));
    }
}

void FXAccountRequests::DeleteServerAddressBookEntry(const std::shared_ptr<FXContact>& contact) {
    try {
        RunEntryCommand<FXDeleteServerAddressBookEntryCmd>(mAccount, contact);
        mAccount->DeleteLocalCopyOfServerContact(contact);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAccount.DeleteServerAddressBookEntry"));
    }
}

void FXAccountRequests::PutClientAddressBook() {
    RunCommand<FXPutAddressBookCmd>(mAccount, "FXAccount.PutClientAddressBook");
}
