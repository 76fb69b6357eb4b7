#include "FXSessionServices.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"

#include <atomic>

namespace {
std::atomic<FXSessionServices*> gCurrent = nullptr;
}

FXSessionServices& FXSessionServices::Current() {
    static FXSessionServices none;
    FXSessionServices* services = gCurrent.load();
    return services ? *services : none;
}

void FXSessionServices::SetCurrent(FXSessionServices* services) {
    gCurrent.store(services);
}

QList<std::shared_ptr<FXOutgoingFax>> FXSessionServices::ReloadPendingFaxes() {
    return {};
}

void FXSessionServices::GetAddressBook(const std::shared_ptr<FXAccount>&) {}

void FXSessionServices::PutClientAddressBook(const std::shared_ptr<FXAccount>&) {}

void FXSessionServices::GetQueueItems(const std::shared_ptr<FXAccount>&) {}

void FXSessionServices::PlaySuccessSound() {}

void FXSessionServices::SendFaxes(const QList<std::shared_ptr<FXOutgoingFax>>&, FXProgressMonitor*) {}

void FXSessionServices::ReportFailure(const std::exception_ptr& error) {
    AppServices::Log(QStringLiteral("Failure"), ExceptionExtensions::StackTrace(error));
}
