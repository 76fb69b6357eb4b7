#include "FXClientSessionServices.h"

#include "App.h"
#include "rpc/FXAccountRequests.h"

QList<std::shared_ptr<FXOutgoingFax>> FXClientSessionServices::ReloadPendingFaxes() {
    const std::shared_ptr<FXPendingFaxesFolder> pending = mApp.PendingFaxesFolder();
    pending->Load();
    QList<std::shared_ptr<FXOutgoingFax>> faxes;
    for (int i = 0; i < pending->Count(); ++i)
        faxes << pending->Fax(i);
    return faxes;
}

void FXClientSessionServices::GetAddressBook(const std::shared_ptr<FXAccount>& account) {
    FXAccountRequests(account).GetAddressBook();
}

void FXClientSessionServices::PutClientAddressBook(const std::shared_ptr<FXAccount>& account) {
    FXAccountRequests(account).PutClientAddressBook();
}

void FXClientSessionServices::GetQueueItems(const std::shared_ptr<FXAccount>& account) {
    FXAccountRequests(account).GetQueueItems();
}

void FXClientSessionServices::ReportFailure(const std::exception_ptr& error) {
    mApp.Event_UnhandledException(error);
}
