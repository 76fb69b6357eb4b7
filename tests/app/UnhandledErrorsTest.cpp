/*
 * Exceptions of several kinds go through FXUnhandledErrors::Handle, and the tests compare the
 * alert it returns, the lines it logs and the fault count it leaves in the preferences. The tests
 * on the UnhandledErrors fixture call the handler directly over TestServices, while the last one
 * goes through a started application and its message box. In the two table tests the rows share
 * one handler, store and log, so each row sets the count first and looks only at the lines logged
 * since it began.
 */
#include "AppFixture.h"

#include "app/FXUnhandledErrors.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXPreferences.h"
#include "platform/PlatformExceptions.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The tests set and read the count under this key themselves, so it has to match the one the
// handler uses.
const QString kCount = QStringLiteral("AutoErrorCount");
const QString kReportDue = QStringLiteral("An automatic support report is due");

// The handler over the test's services: each text names its key, the count lives in a
// preference store of the test's home.
class UnhandledErrors : public ::testing::Test {
protected:
    UnhandledErrors() {
        for (const char* key : {"ErrorServerUnreachable", "ErrorServerUnreachableMessage", "ErrorBadLogin",
                                "ErrorBadLoginMessage", "ErrorNotPermitted", "ErrorNotPermittedMessage"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        // ~1 takes the error's number and ~2 its message: an FXHTTPException with "Not Found" and
        // 404 becomes "CmdErrorMessage 404 Not Found".
        services.SetText(QStringLiteral("CmdErrorMessage"), QStringLiteral("CmdErrorMessage ~1 ~2"));
        services.SetText(QStringLiteral("UnhandledErrorMessage"), QStringLiteral("UnhandledErrorMessage ~1"));
        // The services get the address of the fixture's own store, so a count set through that
        // member is the one the handler reads.
        services.SetPreferences(&preferences);
    }

    TestServices services;
    FXPreferences preferences;
    // Declared last, so it is built after the services and the store and destroyed before them.
    FXUnhandledErrors handler;
};

// Raised as it is, without any error kind.
struct Unknown {};

} // namespace

// Three command numbers have texts of their own. Otherwise a command error shows its number and
// message, or the message alone when the number is 0 or the HTTP status 200. Only faults raise the
// count, and they put their type into the explanation.
TEST_F(UnhandledErrors, CommandErrorsAreExplainedAndOnlyTheProgramsFaultsCounted) {
    const struct {
        const char* name;
        std::exception_ptr error;
        QString message;
        QString explanation;
        int countAfter; // from 0
    } rows[] = {
        {"server unreachable", std::make_exception_ptr(FXCommandException(QStringLiteral("refused"), -18001)),
         "ErrorServerUnreachable", "ErrorServerUnreachableMessage", 0},
        {"a wrong password", std::make_exception_ptr(FXCommandException(QStringLiteral("denied"), -17002)),
         "ErrorBadLogin", "ErrorBadLoginMessage", 0},
        {"not permitted", std::make_exception_ptr(FXCommandException(QStringLiteral("no"), -17007)),
         "ErrorNotPermitted", "ErrorNotPermittedMessage", 0},
        {"a failed transfer", std::make_exception_ptr(FXHTTPException(QStringLiteral("Not Found"), 404)),
         "CmdErrorMessage 404 Not Found", "", 0},
        {"a transfer answered with an error page",
         std::make_exception_ptr(FXHTTPException(QStringLiteral("An error page for three.pdf."), 200)),
         "An error page for three.pdf.", "", 0},
        {"a command error without number",
         std::make_exception_ptr(FXCommandException(QStringLiteral("The fax is gone."), 0)),
         "The fax is gone.", "", 0},
        {"a fault with a message",
         std::make_exception_ptr(OutOfBoundsException(QStringLiteral("No account at 3"), 7)),
         "UnhandledErrorMessage 7", "OutOfBoundsException: No account at 3", 1},
        {"a fault without a message", std::make_exception_ptr(NilObjectException(QString())),
         "UnhandledErrorMessage 0", "NilObjectException", 1},
        {"a standard library error", std::make_exception_ptr(std::out_of_range("index 9")),
         "UnhandledErrorMessage 0", "OutOfBoundsException: index 9", 1},
        {"an object of no error kind", std::make_exception_ptr(Unknown{}), "UnhandledErrorMessage 0",
         "Unknown exception", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the faults would add up over the rows, and the second one would leave 2
        // instead of 1.
        preferences.SetSetting(kCount, 0);
        const qsizetype logged = services.LogLines().size();

        const auto alert = handler.Handle(row.error);

        // Has to stop the test on failure, as the next lines dereference the optional.
        ASSERT_TRUE(alert.has_value()) << "shown, as the windows' boundary shows every error";
        EXPECT_EQ(alert->message, row.message);
        EXPECT_EQ(alert->explanation, row.explanation);
        EXPECT_EQ(preferences.IntegerSetting(kCount), row.countAfter);
        const QStringList lines = services.LogLines().mid(logged);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(row.message)) << "logged with its trace";
    }
}

// The count before the fault decides: at 2 a fault only raises it to 3, at 3 it starts the report
// and sets the count to 0.
TEST_F(UnhandledErrors, AFaultAtACountOfThreeOrMoreStartsTheReportAndTheCountAgain) {
    const auto fault = std::make_exception_ptr(IOException(QStringLiteral("disk full")));
    const auto command = std::make_exception_ptr(FXCommandException(QStringLiteral("denied"), -17002));
    QStringList started;
    // Keeps just the first line of the trace. The lambda refers to a local list, so the handler
    // may call it only while this test body runs.
    handler.SetReportStarter([&](const QString& message, const QString& explanation, const QString& trace) {
        started << message + QLatin1Char('|') + explanation + QLatin1Char('|') +
                       trace.section(QLatin1Char('\n'), 0, 0);
    });
    const struct {
        const char* name;
        int before;
        std::exception_ptr error;
        int after;
        bool reportDue;
    } rows[] = {
        {"the first fault", 0, fault, 1, false},
        {"the third", 2, fault, 3, false},
        {"the fourth", 3, fault, 0, true},
        // An older release kept counting past the mark and never reported again.
        {"a count past the mark", 7, fault, 0, true},
        {"a command error at the mark", 3, command, 3, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        preferences.SetSetting(kCount, row.before);
        const qsizetype logged = services.LogLines().size();
        started.clear();
        handler.Handle(row.error);
        EXPECT_EQ(preferences.IntegerSetting(kCount), row.after);
        // Counts whole lines equal to the text, so a line that merely contains it would not do.
        EXPECT_EQ(services.LogLines().mid(logged).count(kReportDue), row.reportDue ? 1 : 0);
        // arg() fills both %1 places with the fault's type, which opens the explanation and is
        // also the trace's first line.
        if (row.reportDue)
            EXPECT_EQ(started, QStringList{QStringLiteral("UnhandledErrorMessage 0|%1: disk full|%1")
                                               .arg(ExceptionExtensions::Type(fault))});
        else
            EXPECT_TRUE(started.isEmpty());
    }
}

// A cancellation gives no alert and leaves the count alone; its one log line carries no trace.
TEST_F(UnhandledErrors, CancelledWorkIsOnlyLogged) {
    EXPECT_FALSE(
        handler.Handle(std::make_exception_ptr(CancelledException(QStringLiteral("window closed")))));
    EXPECT_EQ(services.LogLines(), QStringList{"Cancelled: window closed"});
    EXPECT_EQ(preferences.IntegerSetting(kCount), 0);
}

TEST_F(UnhandledErrors, WithoutAPreferenceStoreAFaultIsStillShown) {
    // Replaces the store the fixture's constructor set, so there is no count to read or raise.
    services.SetPreferences(nullptr);
    const auto alert = handler.Handle(std::make_exception_ptr(NilObjectException(QStringLiteral("gone"))));
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->explanation, QStringLiteral("NilObjectException: gone"));
}

using UnhandledErrorsOfTheApp = AppFixture;

TEST_F(UnhandledErrorsOfTheApp, AFaultReachingTheApplicationIsShownAndCountedInItsPreferences) {
    Open();
    ASSERT_NE(mApp->ClientSession().Preferences(), nullptr);
    EXPECT_EQ(mApp->ClientSession().Preferences()->IntegerSetting(kCount), 0);

    EXPECT_TRUE(mApp->Event_UnhandledException(
        std::make_exception_ptr(OutOfBoundsException(QStringLiteral("No account at 3"), 7))));
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    // Takes ownership of the box, which is then deleted when the test body ends, before the
    // fixture's teardown.
    const std::unique_ptr<QMessageBox> alert(alerts[0]);
    EXPECT_EQ(alert->text(),
              mApp->LocalizedString(QStringLiteral("UnhandledErrorMessage"), {QStringLiteral("7")}));
    EXPECT_EQ(mApp->ClientSession().Preferences()->IntegerSetting(kCount), 1);
}
