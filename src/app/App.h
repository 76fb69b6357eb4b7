#pragma once

#include "FXAlerts.h"
#include "FXApplicationMonitors.h"
#include "FXClientAccountRegistry.h"
#include "FXClientRequests.h"
#include "FXClientSession.h"
#include "FXClientSessionServices.h"
#include "FXClientUserFolderRegistry.h"
#include "FXMenuActions.h"
#include "FXUnhandledErrors.h"
#include "base/AppServices.h"
#include "base/FXLocalePlugin.h"
#include "base/FXLocalization.h"
#include "base/FXLog.h"
#include "base/FXVersion.h"
#include "rpc/FXSessionContext.h"
#include "ui/foundation/FXStyle.h"

#include <QApplication>

#include <QPageLayout>
#include <QPointer>
#include <chrono>

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class FXAutoSupportReport;
class FXBrowserWindow;
class FXFaxPrinterSpool;
class FXStartUpWindows;

// The client's one application object: its log, text tables, version, menus and windows, and the
// open and close sequences, which load and save everything through the session it holds.
class App : public QApplication, public AppServices {
    Q_OBJECT

public:
    App(int& argc, char** argv);
    ~App() override;

    static App* Current();

    void Event_Open();
    void Event_Close();
    // Requests from outside, the documents they open and the client's activation.
    FXClientRequests& Requests() { return *mRequests; }
    // None when this process serves the user's requests; else the exit status of a launch that
    // handed its arguments to the client that runs. When that client did not answer, an alert
    // tells the user so; the launch ends once the loop that shows it ends.
    std::optional<int> ListenForRequests();
    void Event_Activate() { mRequests->Activation().Activate(); }
    void BringToFront() { mRequests->Activation().BringToFront(); }
    // The end of every error that no handler took: logs it with its trace, counts the program's
    // faults and shows the user a caution chosen by the error (cancelled work only leaves a line
    // in the log). Callable from any thread; the alert is shown on the UI thread, and nothing
    // waits for it. The error counts as handled.
    bool Event_UnhandledException(const std::exception_ptr& error);

    // Closing a window never quits the client.
    bool WindowCloseQuitTest() const { return false; }

    void Log(const QString& message, const QString& detail = {});
    // The automatic support report of a fault, on the UI thread, which asks the user before
    // anything is sent.
    void AutoEmailSupport(const QString& message, const QString& details, const QString& trace);
    FXAutoSupportReport& AutoSupportReport() { return *mAutoSupportReport; }
    // The application's menu items; none before the open event makes them.
    FXMenuActions* MenuActions() const { return mMenuActions.get(); }
    // Before a menu shows: the application's items take their enabling.
    void Event_EnableMenuItems() {
        if (mMenuActions)
            mMenuActions->Event_EnableMenuItems();
    }
    // File ▸ Quit: the windows close, then the event loop ends, unless a window keeps open.
    void Quit();
    // Sets whether the client quits, as AppServices::Quitting answers, for the tests: Quit sets
    // it on its own while the windows close, and so does the end of the event loop.
    void SetQuitting(bool quitting) { mQuitting = quitting; }
    const FXStyle& Style() const { return mStyle; }
    // The locale plug-in, bound at the open event; none before.
    const FXLocalePlugin* LocalePlugin() const { return mLocalePlugin.get(); }
    // The actions of the menus; none before the open event makes them.
    FXNewAccountAction* NewAccountAction() const {
        return mMenuActions ? mMenuActions->NewAccountAction() : nullptr;
    }
    FXNewFaxAction* NewFaxAction() const { return mMenuActions ? mMenuActions->NewFaxAction() : nullptr; }
    FXAction* NewContactAction() const { return mMenuActions ? mMenuActions->NewContactAction() : nullptr; }
    FXAction* NewGroupAction() const { return mMenuActions ? mMenuActions->NewGroupAction() : nullptr; }
    // An address book file given to the client: once the user confirms, the book reads it
    // again, or is saved and takes that file's contacts.
    void OpenAddressBook(const QString& file);
    void TrimLogFile() { mLog.Trim(); }

    QString LocalizedString(const QString& key, const QStringList& arguments = {}) const;
    void LoadLanguagesInfo();
    QList<FXLanguage> Languages() const;
    // Switches the interface language; the caller stores the choice.
    void SetLanguage(const QString& code);

    const FXVersion& Version() const { return *mVersion; }
    // The local offset from Greenwich time at start-up, as the client tells of itself; server
    // dates convert at the offset of their own date instead (FXServerTime).
    int GMTOffset() const { return mGMTOffset; }
    void UpdateGMTOffset();
    // The page setup chosen in this run (the printer's default until then); kept in memory
    // only. Storing one announces "PageSetup".
    QPageLayout PageSetup() const;
    void SetPageSetup(const QPageLayout& setup);
    QString UserAgent() const;
    QString XMailer() const;

    // The folders, accounts, local folders and files of the client: what code of ours that
    // needs them takes.
    FXClientSession& ClientSession() { return mClientSession; }
    const FXClientSession& ClientSession() const { return mClientSession; }
    // The one session of the client, installed for the application's lifetime.
    FXSessionContext& Session() { return mSession; }

    // The root of change notices, which the application's monitors hear.
    void AppendMonitor(FXMonitor* monitor) { mMonitors.AppendMonitor(monitor); }
    void Changed(FXObject* source, const QString& hint) { mMonitors.Changed(source, hint); }
    void RemoveMonitor(FXMonitor* monitor) { mMonitors.RemoveMonitor(monitor); }

    // The unviewed count that the main window shows on its badge; empty for 0.
    void SetCountBadge(int count);
    QString CountBadge() const { return mCountBadge; }

    bool notify(QObject* receiver, QEvent* event) override;

    // The preferences window while it is open; none before the first command and once closed.
    FXPreferencesWindow* PreferencesWindow() const {
        return mMenuActions ? mMenuActions->PreferencesWindow() : nullptr;
    }

signals:
    void CountBadgeChanged(const QString& badge);

protected:
    void WriteLog(const QString& message, const QString& detail) override;
    QString LookUpText(const QString& key, const QStringList& arguments) const override;
    void NotifyApplication(FXObject* source, const QString& hint) override {
        mMonitors.Changed(source, hint);
    }
    bool HearsApplicationNotices(const QString& hint) const override { return mMonitors.Hears(hint); }
    void ShowAlert(const QString& message) override;
    void ShowNotice(const QString& message, const QString& explanation) override;
    void HandleError(const std::exception_ptr& error) override { Event_UnhandledException(error); }
    std::shared_ptr<const FXVersion> VersionObject() const override { return mVersion; }
    FXPreferences* ApplicationPreferences() const override { return mClientSession.Preferences(); }
    std::shared_ptr<FXAddressBook> ApplicationAddressBook() const override {
        return mClientSession.AddressBook();
    }
    const FXCountryTable* ApplicationCountries() const override { return &mClientSession.Countries(); }
    const FXLocalePlugin* ApplicationLocalePlugin() const override { return mLocalePlugin.get(); }
    bool ProgramQuitting() const override { return mQuitting; }

private:
    static constexpr std::chrono::seconds kLogoutWaitAtQuit{5};
    static constexpr std::chrono::seconds kWorkersWaitAtEnd{5};

    // The one main window, made on first use, its count of unviewed faxes going to the badge.
    FXBrowserWindow& MainWindow();
    // Logs the online accounts out on a worker, waiting for them kLogoutWaitAtQuit at most.
    void DisconnectAccounts();

    FXLog mLog;
    FXStyle mStyle;
    bool mQuitting = false;
    std::optional<QPageLayout> mPageSetup;
    // These three hold the session below, made after them.
    FXClientSessionServices mSessionServices{mClientSession, mSession};
    FXClientAccountRegistry mAccountRegistry{mClientSession};
    FXClientUserFolderRegistry mUserFolderRegistry{mClientSession};
    // What the session's requests, commands and workers reach: the three above, the prompts and
    // the temporary folder.
    FXSessionContext mSession;
    FXUnhandledErrors mUnhandledErrors;
    // Holds the session below too.
    FXApplicationMonitors mMonitors{mClientSession};
    std::unique_ptr<FXLocalization> mLocalization;
    std::unique_ptr<FXAlerts> mAlerts;
    std::unique_ptr<FXLocalePlugin> mLocalePlugin;
    std::shared_ptr<FXVersion> mVersion;
    int mGMTOffset = 0;
    // The folders, accounts, local folders and files, which the windows and workers above use.
    FXClientSession mClientSession;
    QString mCountBadge;
    // The main window whose count the badge shows; none before it is first shown.
    QPointer<FXBrowserWindow> mMainWindow;
    std::unique_ptr<FXClientRequests> mRequests;
    // Hands the jobs printed to the fax printer to the composers; none before the open event.
    std::unique_ptr<FXFaxPrinterSpool> mFaxPrinterSpool;
    // From the open event to the close event.
    std::unique_ptr<FXStartUpWindows> mStartUpWindows;
    // Last, so that an update check still running ends before the rest goes.
    std::unique_ptr<FXMenuActions> mMenuActions;
    // The automatic support report; its work ends before the rest goes.
    std::unique_ptr<FXAutoSupportReport> mAutoSupportReport;
};
