/*
 * Carries out the session workers' calls by passing each one on: to the session's pending faxes
 * folder, to a request or send object made for that call, or to the application services.
 */
#include "FXClientSessionServices.h"

#include "FXClientSession.h"
#include "actions/FXSendThread.h"
#include "base/AppServices.h"
#include "model/resources/FXSounds.h"
#include "platform/ChimePlayer.h"
#include "rpc/FXAccountRequests.h"

#include <mutex>

QList<std::shared_ptr<FXOutgoingFax>> FXClientSessionServices::ReloadPendingFaxes() {
    const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.PendingFaxesFolder();
    // Loading first makes the list below match what this load read; an exception from it reaches
    // the caller and no list is returned.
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

void FXClientSessionServices::PlaySuccessSound() {
    QString reason;
    if (platform::ChimePlayer::Play(SuccessSound(), QStringLiteral("Success"), &reason))
        return;
    // A machine without sound would say so at every login.
    static std::once_flag logged;
    // The flag is shared by the whole process, so workers failing at the same moment still log one
    // reason, and later failures stay silent.
    std::call_once(logged, [&] { AppServices::Log(reason); });
}

void FXClientSessionServices::SendFaxes(const QList<std::shared_ptr<FXOutgoingFax>>& faxes,
                                        FXProgressMonitor* monitor) {
    // The sender exists for this statement alone.
    FXSendThread(faxes, monitor).Run();
}

void FXClientSessionServices::ReportFailure(const std::exception_ptr& error) {
    AppServices::ReportError(error);
}
