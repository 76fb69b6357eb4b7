/*
 * Forwards calls made anywhere in the program to the one installed services object, so that
 * callers need no reference to it. Each static function loads the current pointer once and passes
 * the call to a protected virtual, or returns a neutral answer when nothing is installed. The
 * application object is a second, independent pointer. Both pointers are atomic, which makes
 * reading them from any thread well defined, but neither owns its object: whoever installs one
 * must keep it alive while calls can still reach it.
 */
#include "AppServices.h"

#include "ExceptionExtensions.h"
#include "FXVersion.h"
#include "PlatformIdentity.h"
#include "platform/DebugLog.h"
#include "platform/ShownTexts.h"
#include "platform/UiThread.h"

#include <atomic>

namespace {
std::atomic<AppServices*> gCurrent = nullptr;
std::atomic<FXMonitored*> gApplication = nullptr;

// Last resort of ReportError. Because it is noexcept, an exception that got out would end the
// process, so a failure while building the text is dropped.
void WriteTrace(const QString& what, const std::exception_ptr& error) noexcept {
    try {
        platform::DebugLog::Write(what + QLatin1Char(' ') + ExceptionExtensions::ForLog(error));
    } catch (...) {
        // Not even the trace could be put together; the debug log is the last place to go.
    }
}
} // namespace

AppServices* AppServices::Current() {
    return gCurrent.load();
}

void AppServices::SetCurrent(AppServices* services) {
    gCurrent.store(services);
    // The platform's failures that the user reads are worded from the same table.
    platform::ShownTexts::Install(&AppServices::LocalizedString);
}

void AppServices::Log(const QString& message, const QString& detail) {
    // The pointer is read once into a local, so the null test and the call use the same object
    // even if another thread installs a different one in between.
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

bool AppServices::ApplicationHears(const QString& hint) {
    const AppServices* services = Current();
    // Without services the answer is true, so a caller does not drop a notice merely because
    // nobody could be asked.
    return !services || services->HearsApplicationNotices(hint);
}

FXMonitored* AppServices::Application() {
    return gApplication.load();
}

void AppServices::SetApplication(FXMonitored* application) {
    gApplication.store(application);
}

void AppServices::Alert(const QString& message) {
    // The lambda holds message and services by reference, so it must have run before this function
    // returns.
    if (AppServices* services = Current())
        platform::UiThread::Call([&] { services->ShowAlert(message); });
}

void AppServices::Notice(const QString& message, const QString& explanation) {
    // Unlike Alert, nothing moves to the UI thread here; the ShowNotice override has to do that
    // itself.
    if (AppServices* services = Current())
        services->ShowNotice(message, explanation);
}

void AppServices::ReportError(const std::exception_ptr& error) noexcept {
    if (AppServices* services = Current()) {
        try {
            services->HandleError(error);
            return;
        } catch (...) {
            // A handler that throws leaves two traces: first its own failure, then, by falling
            // through to the last line, the error it was given.
            WriteTrace(QStringLiteral("The error handler failed:"), std::current_exception());
        }
    }
    WriteTrace(QStringLiteral("Unhandled exception:"), error);
}

std::shared_ptr<const FXVersion> AppServices::ProgramVersion() {
    // Built once and shared, so callers always get an object to dereference, never null.
    static const auto none = std::make_shared<const FXVersion>();
    AppServices* services = Current();
    return services ? services->VersionObject() : none;
}

QString AppServices::UserAgent() {
    AppServices* services = Current();
    return services ? services->ProgramUserAgent() : PlatformIdentity::UserAgent(*ProgramVersion());
}

QString AppServices::ProgramUserAgent() const {
    return PlatformIdentity::UserAgent(*VersionObject());
}

FXPreferences* AppServices::Preferences() {
    AppServices* services = Current();
    return services ? services->ApplicationPreferences() : nullptr;
}

std::shared_ptr<FXAddressBook> AppServices::AddressBook() {
    AppServices* services = Current();
    return services ? services->ApplicationAddressBook() : nullptr;
}

const FXCountryTable* AppServices::Countries() {
    AppServices* services = Current();
    return services ? services->ApplicationCountries() : nullptr;
}

const FXLocalePlugin* AppServices::LocalePlugin() {
    AppServices* services = Current();
    return services ? services->ApplicationLocalePlugin() : nullptr;
}

bool AppServices::Quitting() {
    const AppServices* services = Current();
    return services && services->ProgramQuitting();
}
