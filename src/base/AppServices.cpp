#include "AppServices.h"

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
