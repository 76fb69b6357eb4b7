#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

class FXAddressBook;
class FXCountryTable;
class FXLocalePlugin;
class FXMonitored;
class FXObject;
class FXPreferences;
class FXVersion;

// What model and protocol code needs of the program that runs it: the log, the text table, the
// root of change notices, the alerts it must raise, the program's version and its preferences.
// The client's application object and the notifier's each install themselves at start-up;
// tests install their own.
class AppServices {
public:
    static AppServices* Current();
    static void SetCurrent(AppServices* services);

    // The one log writer and the one text lookup; harmless before any services are installed.
    static void Log(const QString& message, const QString& detail = {});
    static QString LocalizedString(const QString& key, const QStringList& arguments = {});
    // Where change notices end that no monitor of a top-level record handled.
    static void ApplicationChanged(FXObject* source, const QString& hint);
    // Whether a notice that ends at the application reaches anything there: one nobody hears
    // need not travel to the UI thread. True before any services are installed.
    static bool ApplicationHears(const QString& hint);
    // The application object as its monitors watch it: the notices that end at the application
    // reach them there. None in a program that has none; the program installs its own.
    static FXMonitored* Application();
    static void SetApplication(FXMonitored* application);
    // An alert that the user must see (a setting the program changed on its own). It shows on
    // the UI thread as a window of its own; the caller, on whichever thread, goes on once it
    // shows, not once the user has read it.
    static void Alert(const QString& message);
    // An alert that the caller does not wait for (a save at quit must go on): a message and
    // its explanation, shown on the UI thread.
    static void Notice(const QString& message, const QString& explanation);
    // Hands a failure that no handler took to the running program's handler, from any thread;
    // without services its trace goes to the debug log. Never raises.
    static void ReportError(const std::exception_ptr& error) noexcept;
    // The running program's own version, one object that every client identity shares; a
    // version 0.0 before any services are installed.
    static std::shared_ptr<const FXVersion> ProgramVersion();
    // The "User-Agent" of the program's HTTP requests, the client's before any services are
    // installed.
    static QString UserAgent();
    // The program's preference store; none before it is made.
    static FXPreferences* Preferences();
    // The application's address book; none in a program that keeps none.
    static std::shared_ptr<FXAddressBook> AddressBook();
    // The program's country table; none in a program that keeps none.
    static const FXCountryTable* Countries();
    // The program's binding of the locale plug-in; none before it is bound or in a program
    // that binds none.
    static const FXLocalePlugin* LocalePlugin();
    // Whether the program is quitting: a window's close is then for good, and nothing new
    // opens. False before any services are installed.
    static bool Quitting();

protected:
    virtual ~AppServices() = default;

    virtual void WriteLog(const QString& message, const QString& detail) = 0;
    virtual QString LookUpText(const QString& key, const QStringList& arguments) const = 0;
    virtual void NotifyApplication(FXObject* source, const QString& hint) = 0;
    // Read under the run lock, from any thread.
    virtual bool HearsApplicationNotices(const QString& /*hint*/) const { return true; }
    virtual void ShowAlert(const QString& message) = 0;
    virtual void ShowNotice(const QString& message, const QString& explanation) = 0;
    virtual void HandleError(const std::exception_ptr& error) = 0;
    virtual std::shared_ptr<const FXVersion> VersionObject() const = 0;
    virtual FXPreferences* ApplicationPreferences() const = 0;
    virtual QString ProgramUserAgent() const;
    virtual std::shared_ptr<FXAddressBook> ApplicationAddressBook() const { return nullptr; }
    virtual const FXCountryTable* ApplicationCountries() const { return nullptr; }
    virtual const FXLocalePlugin* ApplicationLocalePlugin() const { return nullptr; }
    virtual bool ProgramQuitting() const { return false; }
};
