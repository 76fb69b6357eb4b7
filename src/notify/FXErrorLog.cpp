#include "FXErrorLog.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"

#include <QHash>
#include <QSet>

#include <regex>

namespace {
struct CommandKeys {
    int number;
    const char* key;
};

const CommandKeys kCommandKeys[] = {
    {-18001, "ErrorServerUnreachable"}, {-18002, "ErrorBadResponse"},  {-17000, "ErrorFail"},
    {-17001, "ErrorServerError"},       {-17002, "ErrorBadLogin"},     {-17003, "ErrorMustLogout"},
    {-17004, "ErrorLoginsDisabled"},    {-17005, "ErrorOnServerOnly"}, {-17006, "ErrorNotLoggedIn"},
    {-17007, "ErrorNotPermitted"},
};

// -18000 stands for a command that was given up without a word.
constexpr int kSilentError = -18000;

struct Facts {
    int number = 0;
    QString message;
};

Facts FactsOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        return {e.ErrorNumber(), e.Message()};
    } catch (const std::exception& e) {
        return {0, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {};
    }
}

FXErrorLog::Entry GeneralCommandEntry(int number, const QString& message) {
    return {
        AppServices::LocalizedString(QStringLiteral("CmdErrorMessage"), {QString::number(number), message}),
        {}};
}
} // namespace

FXErrorLog::Entry FXErrorLog::CommandEntry(int errorNumber, const QString& errorMessage) {
    if (errorNumber == kSilentError)
        return {};
    for (const CommandKeys& keys : kCommandKeys) {
        if (keys.number == errorNumber) {
            const QString key = QLatin1String(keys.key);
            return {AppServices::LocalizedString(key),
                    AppServices::LocalizedString(key + QStringLiteral("Message"))};
        }
    }
    return GeneralCommandEntry(errorNumber, errorMessage);
}

FXErrorLog::Entry FXErrorLog::UnhandledEntry(const std::exception_ptr& error) {
    const Facts facts = FactsOf(error);
    const QString kind = KindText(error);
    return {AppServices::LocalizedString(QStringLiteral("UnhandledErrorMessage"),
                                         {QString::number(facts.number)}),
            facts.message.isEmpty() ? kind : kind + QStringLiteral(": ") + facts.message};
}

QString FXErrorLog::KindText(const std::exception_ptr& error) {
    // The kinds the notifier names; a kind it does not name goes by the one it derives from.
    static const QSet<QString> kNamed = {QStringLiteral("IllegalCastException"),
                                         QStringLiteral("KeyNotFoundException"),
                                         QStringLiteral("NilObjectException"),
                                         QStringLiteral("OutOfBoundsException"),
                                         QStringLiteral("OutOfMemoryException"),
                                         QStringLiteral("TypeMismatchException"),
                                         QStringLiteral("UnsupportedFormatException"),
                                         QStringLiteral("FXCommandException"),
                                         QStringLiteral("FXException")};
    static const QHash<QString, QString> kNamedBy = {
        {QStringLiteral("FXHTTPException"), QStringLiteral("FXCommandException")},
        {QStringLiteral("FXFileNotFoundException"), QStringLiteral("FXException")}};
    try {
        std::rethrow_exception(error);
    } catch (const std::regex_error&) {
        return QStringLiteral("RegExException");
    } catch (...) {
    }
    const QString type = ExceptionExtensions::Type(error);
    const QString named = kNamedBy.value(type, type);
    return kNamed.contains(named) ? named : QStringLiteral("Unknown exception");
}

void FXErrorLog::LogPollFailure(const std::exception_ptr& error) {
    const Facts facts = FactsOf(error);
    Entry entry;
    try {
        std::rethrow_exception(error);
    } catch (const FXCommandException&) {
        entry = CommandEntry(facts.number, facts.message);
    } catch (...) {
        entry = GeneralCommandEntry(facts.number, facts.message);
    }
    AppServices::Log(entry.message, entry.detail);
}

void FXErrorLog::LogUnhandled(const std::exception_ptr& error) {
    const Entry entry = UnhandledEntry(error);
    AppServices::Log(entry.message, entry.detail);
}
