#include "FXUnhandledErrors.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXPreferences.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXCommand.h"

namespace {

const QString kCountKey = QStringLiteral("AutoErrorCount");
// The count from which the next fault makes a report due and starts the count again; a count
// stored past it (by an older release) makes one due too.
constexpr int kFaultsBeforeReport = 3;
constexpr int kHttpOk = 200;

// Server and transport results that the user is told of in words of their own: the key of the
// message; the explanation's key adds "Message".
const struct {
    int number;
    const char* key;
} kCommandErrorKeys[] = {
    {-18002, "ErrorBadResponse"},    {-18001, "ErrorServerUnreachable"}, {-17000, "ErrorFail"},
    {-17001, "ErrorServerError"},    {-17002, "ErrorBadLogin"},          {-17003, "ErrorMustLogout"},
    {-17004, "ErrorLoginsDisabled"}, {-17005, "ErrorOnServerOnly"},      {-17006, "ErrorNotLoggedIn"},
    {-17007, "ErrorNotPermitted"},
};

FXUnhandledErrors::Alert CommandErrorTexts(const FXCommandException& error) {
    const int number = error.ErrorNumber();
    for (const auto& known : kCommandErrorKeys) {
        if (known.number == number) {
            const QString key = QLatin1String(known.key);
            QString explanation = AppServices::LocalizedString(key + QStringLiteral("Message"));
            // An unusable reply says below what the server sent: a fault's code and text.
            if (number == FXCommand::kBadResponse && !error.Message().isEmpty())
                explanation += QStringLiteral("\n\n") + error.Message();
            return {AppServices::LocalizedString(key), explanation};
        }
    }
    // Without a number the command's own message says what went wrong. A transfer that failed
    // with status 200 was refused by no one: the server answered with an error page, which its
    // message tells in words of its own.
    if (number == 0 || (number == kHttpOk && dynamic_cast<const FXHTTPException*>(&error)))
        return {error.Message(), {}};
    return {AppServices::LocalizedString(QStringLiteral("CmdErrorMessage"),
                                         {QString::number(number), error.Message()}),
            {}};
}

// Any other failure is a fault of the program: the explanation names its kind for the log reader.
FXUnhandledErrors::Alert FaultTexts(const std::exception_ptr& error, int number, const QString& message) {
    QString explanation = ExceptionExtensions::Type(error);
    if (!message.isEmpty())
        explanation += QStringLiteral(": ") + message;
    return {AppServices::LocalizedString(QStringLiteral("UnhandledErrorMessage"), {QString::number(number)}),
            explanation};
}

} // namespace

std::optional<FXUnhandledErrors::Alert> FXUnhandledErrors::Handle(const std::exception_ptr& error) {
    int number = 0;
    Alert alert;
    bool fault = true;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const CancelledException& cancelled) {
        // The user stopped the work; nothing failed that they need to be told of.
        AppServices::Log(QStringLiteral("Cancelled:"), cancelled.Message());
        return std::nullopt;
    } catch (const FXCommandException& failure) {
        number = failure.ErrorNumber();
        alert = CommandErrorTexts(failure);
        fault = false;
    } catch (const RuntimeException& failure) {
        number = failure.ErrorNumber();
        alert = FaultTexts(error, number, failure.Message());
    } catch (const std::exception& failure) {
        alert = FaultTexts(error, number, QString::fromUtf8(failure.what()));
    } catch (...) {
        alert = FaultTexts(error, number, {});
    }
    // A text missing from the table must not leave the user an empty box.
    if (alert.message.isEmpty())
        alert.message =
            AppServices::LocalizedString(QStringLiteral("UnhandledErrorMessage"), {QString::number(number)});
    if (alert.message.isEmpty())
        alert.message = ExceptionExtensions::Type(error);
    AppServices::Log(alert.message, ExceptionExtensions::ForLog(error));
    if (fault && CountFault()) {
        AppServices::Log(QStringLiteral("An automatic support report is due"));
        if (mReportStarter)
            mReportStarter(alert.message, alert.explanation, ExceptionExtensions::StackTrace(error));
    }
    return alert;
}

bool FXUnhandledErrors::CountFault() {
    FXPreferences* preferences = AppServices::Preferences();
    if (!preferences)
        return false;
    std::lock_guard guard(mCountMutex);
    const int count = preferences->IntegerSetting(kCountKey);
    if (count < kFaultsBeforeReport) {
        preferences->SetSetting(kCountKey, count + 1);
        return false;
    }
    preferences->SetSetting(kCountKey, 0);
    return true;
}
