#pragma once

#include "base/AppServices.h"
#include "base/FXVersion.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <mutex>

// The services as tests answer them: log entries are kept in memory, texts come from a small
// table the test fills, reported errors are recorded and never shown. Installed for the
// object's lifetime.
class TestServices : public AppServices {
public:
    TestServices();
    ~TestServices() override;

    QStringList LogLines() const;
    // Runs on the writer's thread for each log entry from now on, as the entry is written: a
    // test steps in at a given point of work on a worker.
    void SetLogHook(std::function<void(const QString& message)> hook);
    void SetText(const QString& key, const QString& text);
    // Every text of the shipped English table, as the client shows them.
    void SetShippedTexts();
    // The hints of the notices that reached the application, in order; each notice then goes
    // on to the installed application object, if any.
    QStringList ApplicationHints() const;
    // The alerts raised, in order, and whether all of them were shown on the UI thread.
    // A notice counts as an alert of its message, a blank line and its explanation.
    QStringList Alerts() const;
    bool AlertsOnUiThread() const;
    // The errors that reached the program's handler, in order: each one's kind name and message.
    struct ReportedError {
        QString type;
        QString message;
    };
    QList<ReportedError> ReportedErrors() const;
    // Ends the test's promise that no error reaches the handler (other than cancelled work)
    // and no "Unhandled exception" is logged; without it the test fails on either.
    void ExpectErrors() { mErrorsExpected = true; }
    // The program version that the services answer; shared, as the application's is.
    std::shared_ptr<FXVersion> Version() const { return mVersion; }
    // The preference store that the services answer; none unless a test sets one.
    void SetPreferences(FXPreferences* preferences) { mPreferences = preferences; }
    // The address book that the services answer; none unless a test sets one.
    void SetAddressBook(const std::shared_ptr<FXAddressBook>& book) { mAddressBook = book; }
    // The country table that the services answer; none unless a test sets one.
    void SetCountries(const FXCountryTable* countries) { mCountries = countries; }
    // The locale plug-in binding that the services answer; none unless a test sets one.
    void SetLocalePlugin(const FXLocalePlugin* plugin) { mLocalePlugin = plugin; }
    // Whether the program quits, as the services answer it; not unless a test says so.
    void SetQuitting(bool quitting) { mQuitting = quitting; }

protected:
    void WriteLog(const QString& message, const QString& detail) override;
    QString LookUpText(const QString& key, const QStringList& arguments) const override;
    void NotifyApplication(FXObject* source, const QString& hint) override;
    void ShowAlert(const QString& message) override;
    void ShowNotice(const QString& message, const QString& explanation) override;
    void HandleError(const std::exception_ptr& error) override;
    std::shared_ptr<const FXVersion> VersionObject() const override { return mVersion; }
    FXPreferences* ApplicationPreferences() const override { return mPreferences; }
    std::shared_ptr<FXAddressBook> ApplicationAddressBook() const override { return mAddressBook; }
    const FXCountryTable* ApplicationCountries() const override { return mCountries; }
    const FXLocalePlugin* ApplicationLocalePlugin() const override { return mLocalePlugin; }
    bool ProgramQuitting() const override { return mQuitting; }

private:
    AppServices* mPrevious;
    mutable std::mutex mMutex;
    QStringList mLog;
    std::function<void(const QString&)> mLogHook;
    QStringList mApplicationHints;
    QHash<QString, QString> mTexts;
    QStringList mAlerts;
    bool mAlertsOnUiThread = true;
    QList<ReportedError> mReportedErrors;
    QStringList mUnexpectedErrors;
    bool mErrorsExpected = false;
    std::shared_ptr<FXVersion> mVersion = std::make_shared<FXVersion>();
    FXPreferences* mPreferences = nullptr;
    std::shared_ptr<FXAddressBook> mAddressBook;
    const FXCountryTable* mCountries = nullptr;
    const FXLocalePlugin* mLocalePlugin = nullptr;
    bool mQuitting = false;
};
