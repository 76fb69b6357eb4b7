#include "FXSessionServices.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"

namespace {
[[noreturn]] void RaiseNotInstalled(const char* service) {
    throw NilObjectException(QStringLiteral("%1 is not installed").arg(QLatin1String(service)));
}
} // namespace

QList<std::shared_ptr<FXOutgoingFax>> FXSessionServices::ReloadPendingFaxes() {
    RaiseNotInstalled("Reloading the pending faxes");
}

void FXSessionServices::GetAddressBook(const std::shared_ptr<FXAccount>&) {
    RaiseNotInstalled("The server address book request");
}

void FXSessionServices::PutClientAddressBook(const std::shared_ptr<FXAccount>&) {
    RaiseNotInstalled("Publishing the address book");
}

void FXSessionServices::GetQueueItems(const std::shared_ptr<FXAccount>&) {
    RaiseNotInstalled("The queue request");
}

void FXSessionServices::PlaySuccessSound() {
    RaiseNotInstalled("The success sound");
}

bool FXSessionServices::SendsFaxes() const {
    return false;
}

void FXSessionServices::SendFaxes(const QList<std::shared_ptr<FXOutgoingFax>>&, FXProgressMonitor*) {
    RaiseNotInstalled("Sending faxes");
}

void FXSessionServices::ReportFailure(const std::exception_ptr& error) {
    AppServices::Log(QStringLiteral("Failure:"), ExceptionExtensions::ForLog(error));
}
