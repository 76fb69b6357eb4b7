#include "AppServices.h"

#include "FXVersion.h"
#include "platform/UiThread.h"

#include <atomic>

namespace {
std::atomic<AppServices*> gCurrent = nullptr;
}

AppServices* AppServices::Current() {
    return gCurrent.load();
}

void AppServices::SetCurrent(AppServices* services) {
    gCurrent.store(services);
}

void AppServices::Log(const QString& message, const QString& detail) {
    if (AppServices* services = Current())
        services->WriteLog(message, detail);
}

QString AppServices::LocalizedString(const QString& key, const QStringList& arguments) {
    AppServices* services = Current();
    return services ? services->LookUpText(key, arguments) : QString();
}

void AppServices::ApplicationChanged(FXObject* source, const QString& hint) {
    if (AppServices* services = Current())
        services->NotifyApplication(source, hint);
}

void AppServices::Alert(const QString& message) {
    if (AppServices* services = Current())
        platform::UiThread::Call([&] { services->ShowAlert(message); });
}

std::shared_ptr<const FXVersion> AppServices::ProgramVersion() {
    static const auto none = std::make_shared<const FXVersion>();
    AppServices* services = Current();
    return services ? services->VersionObject() : none;
}

FXPreferences* AppServices::Preferences() {
    AppServices* services = Current();
    return services ? services->ApplicationPreferences() : nullptr;
}

std::shared_ptr<FXAddressBook> AppServices::AddressBook() {
    AppServices* services = Current();
    return services ? services->ApplicationAddressBook() : nullptr;
}
