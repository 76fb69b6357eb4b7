#pragma once

#include "FXApplicationCommands.h"
#include "FXClientAccountRegistry.h"
#include "FXClientRequests.h"
#include "FXClientSessionServices.h"
#include "FXClientUserFolderRegistry.h"
#include "FXUnhandledErrors.h"
#include "actions/FXNewAccountAction.h"
#include "base/AppServices.h"
#include "base/FXLocalePlugin.h"
#include "base/FXLocalization.h"
#include "base/FXLog.h"
#include "base/FXVersion.h"
#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/FXAccountsSaver.h"
#include "model/FXMonitorList.h"
#include "model/FXMonitored.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBooksFile.h"
#include "model/addressbook/FXCountryTable.h"
#include "model/annotate/FXAnnotationToolsFile.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFoldersFile.h"
#include "rpc/FXSessionContext.h"
#include "ui/foundation/FXMenuHandlers.h"
#include "ui/foundation/FXStyle.h"

#include <QApplication>

#include <QPageLayout>
#include <QSet>
#include <chrono>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The client's one application object: its folders, log, text tables and version, and the
// open and close sequences that load and save everything.
class App : public QApplication, public AppServices, public FXMonitored, public FXMenuTarget {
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
    // handed its arguments to the client that runs.
    std::optional<int> ListenForRequests() {
        return mRequests->Listen(QStringLiteral("norvane-client"), arguments());
    }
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
    // Help ▸ Open Log...: shows "Log.txt" in the desktop's viewer for text files.
    bool _MenuOpenLog_Action();
    // Help ▸ About: a new about window each time, shown without waiting for it.
    bool _MenuAbout_Action();
    FXMenuHandlers& MenuHandlers() override { return mMenuHandlers; }
    void Event_EnableMenuItems() override;
    // File ▸ Quit: the windows close, then the event loop ends, unless a window keeps open.
    void Quit();
    // The update check, page setup, manual, address book, web and help commands; none before
    // the open event binds them.
    FXApplicationCommands* Commands() const { return mCommands.get(); }
    const FXStyle& Style() const { return mStyle; }
    // The locale plug-in, bound at the open event; none before.
    const FXLocalePlugin* LocalePlugin() const { return mLocalePlugin.get(); }
    FXNewAccountAction* NewAccountAction() const { return mNewAccountAction.get(); }
    void TrimLogFile() {}

    QString LocalizedString(const QString& key, const QStringList& arguments = {}) const;
    void LoadLanguagesInfo();
    QList<FXLanguage> Languages() const;
    // Switches the interface language; the caller stores the choice.
    void SetLanguage(const QString& code);

    const FXVersion& Version() const { return *mVersion; }
    // The build's version as "major.minor.patch", and its number within the release stage.
    static QString LongVersion();
    static int NonReleaseVersion();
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

    QString SmallTextFont() const { return QStringLiteral("System"); }
    int SmallTextSize() const { return 11; }

    QString ConfigurationFolder() const { return mConfigurationFolder; }
    QString AnnotationToolsFolder() const { return mAnnotationToolsFolder; }
    QString UserDataFolder() const { return mUserDataFolder; }
    QString UserFaxesFolder() const { return mUserFaxesFolder; }
    QString TempFolder() const { return mTempFolder; }
    // The one session of the client, installed for the application's lifetime.
    FXSessionContext& Session() { return mSession; }

    // The root of change notices: the application's monitors, in registration order, until
    // one answers true. The source is passed on as it is, none included.
    void AppendMonitor(FXMonitor* monitor) override;
    void Changed(FXObject* source, const QString& hint) override;
    void RemoveMonitor(FXMonitor* monitor) override;

    // The preference store; none before the open event makes it.
    FXPreferences* Preferences() const { return mPreferences.get(); }
    // The current address book; none before the open event makes it.
    std::shared_ptr<FXAddressBook> AddressBook() const { return mAddressBook; }
    // The country table; empty until the open event loads it.
    const FXCountryTable& Countries() const { return mCountries; }
    void LoadCountries() { mCountries.Load(); }

    // The user's custom stamp tools, read at the open event; the annotation palettes change the
    // list and save it whole through the tools file after each change.
    FXAnnotationToolList& AnnotationTools() { return mAnnotationTools; }
    // None before the open event makes it.
    FXAnnotationToolsFile* AnnotationToolsFile() const { return mAnnotationToolsFile.get(); }

    // The accounts in the order of the accounts file. An index outside the list, or removing
    // an account that is not in it, raises OutOfBoundsException before anything changes.
    std::shared_ptr<FXAccount> Account(int index) const;
    int AccountCount() const { return int(mAccounts.size()); }
    // Reports "AccountAdded" after the list has grown.
    void AppendAccount(const std::shared_ptr<FXAccount>& account);
    // Disposes the account and reports "AccountRemoved" after the list has shrunk.
    void RemoveAccount(const std::shared_ptr<FXAccount>& account);
    void SaveAccounts();
    // Whether any account wants its activity announced by the notifier.
    bool NotificationsActive() const;

    // The user's own fax folders, with the same rules as the accounts.
    std::shared_ptr<FXLocalIncomingFolder> UserFolder(int index) const;
    int UserFolderCount() const { return int(mUserFolders.size()); }
    void SaveUserFolders();
    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const { return mPendingFaxesFolder; }
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const { return mSentFaxesFolder; }
    void AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);
    void RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);

    // The unviewed count that the main window shows on its badge; empty for 0.
    void SetCountBadge(int count);
    QString CountBadge() const { return mCountBadge; }

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void CountBadgeChanged(const QString& badge);

protected:
    void WriteLog(const QString& message, const QString& detail) override;
    QString LookUpText(const QString& key, const QStringList& arguments) const override;
    void NotifyApplication(FXObject* source, const QString& hint) override;
    void ShowAlert(const QString& message) override;
    void ShowNotice(const QString& message, const QString& explanation) override;
    void HandleError(const std::exception_ptr& error) override { Event_UnhandledException(error); }
    std::shared_ptr<const FXVersion> VersionObject() const override { return mVersion; }
    FXPreferences* ApplicationPreferences() const override { return mPreferences.get(); }
    std::shared_ptr<FXAddressBook> ApplicationAddressBook() const override { return mAddressBook; }
    const FXCountryTable* ApplicationCountries() const override { return &mCountries; }
    const FXLocalePlugin* ApplicationLocalePlugin() const override { return mLocalePlugin.get(); }

private:
    static constexpr std::chrono::seconds kLogoutWaitAtQuit{5};
    static constexpr std::chrono::seconds kWorkersWaitAtEnd{5};
    // The keyring may ask the user to unlock it: the quit gives the accounts' save that long.
    static constexpr std::chrono::seconds kAccountsSaveWaitAtQuit{30};

    void CreateFolders();
    void CleanTempFolder();
    void SetUpMenusAndActions();
    // Reads the address books list and the current book's own file.
    void LoadAddressBook();
    // Logs the online accounts out on a worker, waiting for them kLogoutWaitAtQuit at most.
    void DisconnectAccounts();
    // A caution over the active window that returns at once; posted to the UI thread from others.
    void ShowErrorAlert(const QString& message, const QString& explanation);
    // The message box behind the alerts: a sheet of the active window when modal, a window of
    // its own otherwise; it returns at once either way.
    void ShowMessage(bool caution, const QString& message, const QString& explanation, bool modal);
    // Runs one step of the open or close event; a failure is reported and the next step still
    // runs. True when the step succeeded.
    bool RunStep(const std::function<void()>& step);
    // Loads one file in the open event and records it when it loaded.
    void LoadStep(const QString& file, const std::function<void()>& load);
    // Saves one file in the close event unless its load failed: the file then holds what the
    // client never read in, and a save would put less in its place.
    void SaveStep(const QString& file, const std::function<void()>& save);

    FXLog mLog;
    FXStyle mStyle;
    std::optional<QPageLayout> mPageSetup;
    FXMenuHandlers mMenuHandlers;
    FXClientSessionServices mSessionServices{*this};
    FXClientAccountRegistry mAccountRegistry{*this};
    FXClientUserFolderRegistry mUserFolderRegistry{*this};
    // What the session's requests, commands and workers reach: the three above, the prompts and
    // the temporary folder.
    FXSessionContext mSession;
    FXUnhandledErrors mUnhandledErrors;
    std::unique_ptr<FXNewAccountAction> mNewAccountAction;
    FXMonitorList mMonitors;
    std::unique_ptr<FXLocalization> mLocalization;
    std::unique_ptr<FXLocalePlugin> mLocalePlugin;
    std::shared_ptr<FXVersion> mVersion;
    int mGMTOffset = 0;
    // The client's folder of the preferences folder: the preferences file and Client/.
    QString mPreferencesFolder;
    QString mConfigurationFolder;
    QString mAnnotationToolsFolder;
    // What went wrong while the folders were set up, logged once the log is open.
    QStringList mFolderNotes;
    QString mUserDataFolder;
    QString mUserFaxesFolder;
    QString mTempFolder;
    std::unique_ptr<FXPreferences> mPreferences;
    FXCountryTable mCountries;
    std::unique_ptr<FXAnnotationToolsFile> mAnnotationToolsFile;
    FXAnnotationToolList mAnnotationTools;
    std::unique_ptr<FXAccountsFile> mAccountsFile;
    std::unique_ptr<FXAccountsSaver> mAccountsSaver;
    std::unique_ptr<FXUserFoldersFile> mUserFoldersFile;
    std::unique_ptr<FXAddressBooksFile> mAddressBooksFile;
    std::shared_ptr<FXAddressBook> mAddressBook;
    std::shared_ptr<FXPendingFaxesFolder> mPendingFaxesFolder;
    std::shared_ptr<FXSentFaxesFolder> mSentFaxesFolder;
    QList<std::shared_ptr<FXAccount>> mAccounts;
    QList<std::shared_ptr<FXLocalIncomingFolder>> mUserFolders;
    // The files whose load in the open event succeeded.
    QSet<QString> mLoadedFiles;
    QString mCountBadge;
    std::unique_ptr<FXClientRequests> mRequests;
    // Last, so that an update check still running ends before the rest goes.
    std::unique_ptr<FXApplicationCommands> mCommands;
};
