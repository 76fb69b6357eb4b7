/*
 * Answers the program's services in memory: logs, alerts, hints and errors go into lists that a
 * test reads back. One mutex guards those lists, the texts and the log hook, as workers may write
 * while the test reads. Errors not announced with ExpectErrors also gather in a list of their own,
 * which fails the test in the destructor.
 */
#include "TestServices.h"

#include "base/ExceptionExtensions.h"
#include "base/FXLocalization.h"
#include "model/FXMonitored.h"
#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"

#include <QFile>

#include <gtest/gtest.h>

TestServices::TestServices() : mPrevious(AppServices::Current()) {
    AppServices::SetCurrent(this);
}

TestServices::~TestServices() {
    // Checked only here, so ExpectErrors may also come after the error. The object must end while
    // its test still runs for the failures to count against it.
    if (!mErrorsExpected) {
        for (const QString& error : std::as_const(mUnexpectedErrors))
            ADD_FAILURE() << "Unexpected error: " << error.toStdString();
    }
    // Nested objects must end in reverse order of creation for this to bring back the right one.
    AppServices::SetCurrent(mPrevious);
}

QStringList TestServices::LogLines() const {
    std::lock_guard guard(mMutex);
    return mLog;
}

void TestServices::SetText(const QString& key, const QString& text) {
    std::lock_guard guard(mMutex);
    mTexts.insert(key, text);
}

void TestServices::SetShippedTexts() {
    QFile table(QStringLiteral(NV_TEST_SOURCE_DIR "/resources/DefaultStrings.txt"));
    EXPECT_TRUE(table.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'))) {
        const QStringList entry = FXLocalization::ParseLocalizedLine(line);
        // Lines that do not parse into a key and a text are passed over. SetText takes the mutex
        // itself, so none is held here.
        if (entry.size() == 2)
            SetText(entry[0], entry[1]);
    }
}

void TestServices::SetLogHook(std::function<void(const QString&)> hook) {
    std::lock_guard guard(mMutex);
    mLogHook = std::move(hook);
}

void TestServices::WriteLog(const QString& message, const QString& detail) {
    std::function<void(const QString&)> hook;
    {
        std::lock_guard guard(mMutex);
        if (message.startsWith(QLatin1String("Unhandled exception")))
            mUnexpectedErrors << message + QLatin1Char(' ') + detail;
        mLog << (detail.isEmpty() ? message : message + QLatin1Char(' ') + detail);
        hook = mLogHook;
    }
    // Runs a copy with the mutex free, so the hook may itself call LogLines or SetText, which
    // would deadlock under the lock.
    if (hook)
        hook(message);
}

QString TestServices::LookUpText(const QString& key, const QStringList& arguments) const {
    std::lock_guard guard(mMutex);
    return FXLocalization::Substitute(mTexts.value(key), arguments);
}

QStringList TestServices::ApplicationHints() const {
    std::lock_guard guard(mMutex);
    return mApplicationHints;
}

void TestServices::NotifyApplication(FXObject* source, const QString& hint) {
    {
        std::lock_guard guard(mMutex);
        mApplicationHints << hint;
    }
    // Called with the mutex free, since a monitor that reacts may log or raise an alert, which
    // locks it again.
    if (FXMonitored* application = Application())
        application->Changed(source, hint);
}

QStringList TestServices::Alerts() const {
    std::lock_guard guard(mMutex);
    return mAlerts;
}

bool TestServices::AlertsOnUiThread() const {
    std::lock_guard guard(mMutex);
    return mAlertsOnUiThread;
}

void TestServices::ShowAlert(const QString& message) {
    std::lock_guard guard(mMutex);
    mAlerts << message;
    // Once false it stays false: alerts on the UI thread, then a worker, then the UI thread leave
    // it false.
    mAlertsOnUiThread = mAlertsOnUiThread && platform::UiThread::IsCurrent();
}

void TestServices::ShowNotice(const QString& message, const QString& explanation) {
    std::lock_guard guard(mMutex);
    mAlerts << message + QStringLiteral("\n\n") + explanation;
}

QList<TestServices::ReportedError> TestServices::ReportedErrors() const {
    std::lock_guard guard(mMutex);
    return mReportedErrors;
}

void TestServices::HandleError(const std::exception_ptr& error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const CancelledException&) {
        // Cancelled work is the expected end of a window that closed.
        std::lock_guard guard(mMutex);
        // Listed for ReportedErrors but kept out of mUnexpectedErrors, so the test does not fail.
        mReportedErrors.append({ExceptionExtensions::Type(error), QStringLiteral("cancelled")});
        return;
    } catch (const std::exception& failure) {
        message = QString::fromUtf8(failure.what());
    } catch (...) {
        // An error of no known kind has no message to record.
    }
    const QString type = ExceptionExtensions::Type(error);
    std::lock_guard guard(mMutex);
    mReportedErrors.append({type, message});
    mUnexpectedErrors << type + QStringLiteral(": ") + message + QLatin1Char('\n') +
                             ExceptionExtensions::StackTrace(error);
}
