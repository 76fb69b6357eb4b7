#pragma once

#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/FXAccountsSaver.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBooksFile.h"
#include "model/addressbook/FXCountryTable.h"
#include "model/annotate/FXAnnotationToolsFile.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFoldersFile.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class FXAccountRegistry;

// What the client keeps without a window: its folders, the accounts and the user's fax folders,
// the local pending and sent faxes, and the files they load from at the open event and save to
// at the close. It reports through the installed services (log, notices, errors, change notices).
class FXClientSession {
public:
    // Sets up the client's folders and its local folders; raises IOException when the system
    // names no place for them or one cannot be made.
    FXClientSession();

    // Runs one step of the open or close event; a failure is reported and the next step still
    // runs. True when the step succeeded.
    static bool RunStep(const std::function<void()>& step);

    // Logs what went wrong while the folders were set up and removes the files that saves
    // interrupted by a crash or a kill left behind.
    void TidyFolders();
    // The steps of the open event, each logged as it starts.
    void LoadPreferences();
    void LoadAnnotationTools();
    void LoadAccounts();
    // Reads the address books list and the current book's own file; the server contacts of
    // the accounts count as the book's (none without a registry).
    void LoadAddressBook(const FXAccountRegistry* accounts);
    void LoadUserFolders();
    // The saves of the close event, each logged as it starts; a file whose load failed is left
    // as it was: it holds what the client never read in, and a save would put less in its place.
    void SaveAll();
    // Writes the address books list now, with the book's file and name, unless its load failed.
    void SaveAddressBooksList();
    // Files (and links) directly in the temporary folder go; folders inside it stay.
    void CleanTempFolder();

    QString ConfigurationFolder() const { return mConfigurationFolder; }
    QString AnnotationToolsFolder() const { return mAnnotationToolsFolder; }
    QString UserDataFolder() const { return mUserDataFolder; }
    QString UserFaxesFolder() const { return mUserFaxesFolder; }
    QString TempFolder() const { return mTempFolder; }

    // None before the open event makes them.
    FXPreferences* Preferences() const { return mPreferences.get(); }
    std::shared_ptr<FXAddressBook> AddressBook() const { return mAddressBook; }
    const FXCountryTable& Countries() const { return mCountries; }
    void LoadCountries() { mCountries.Load(); }
    // The user's custom stamp tools; the annotation palettes change the list and save it whole
    // through the tools file after each change.
    FXAnnotationToolList& AnnotationTools() { return mAnnotationTools; }
    FXAnnotationToolsFile* AnnotationToolsFile() const { return mAnnotationToolsFile.get(); }

    // An index outside the list, or removing an account that is not in it, raises
    // OutOfBoundsException before anything changes.
    std::shared_ptr<FXAccount> Account(int index) const;
    const QList<std::shared_ptr<FXAccount>>& Accounts() const { return mAccounts; }
    int AccountCount() const { return int(mAccounts.size()); }
    // Reports "AccountAdded" after the list has grown.
    void AppendAccount(const std::shared_ptr<FXAccount>& account);
    // Disposes the account and reports "AccountRemoved" after the list has shrunk.
    void RemoveAccount(const std::shared_ptr<FXAccount>& account);
    void SaveAccounts();
    bool NotificationsActive() const;

    std::shared_ptr<FXLocalIncomingFolder> UserFolder(int index) const;
    int UserFolderCount() const { return int(mUserFolders.size()); }
    void SaveUserFolders();
    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const { return mPendingFaxesFolder; }
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const { return mSentFaxesFolder; }
    void AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);
    void RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);

private:
    // The keyring may ask the user to unlock it: the quit gives the accounts' save that long.
    static constexpr std::chrono::seconds kAccountsSaveWaitAtQuit{30};

    void CreateFolders();
    // Loads one file in the open event and records it when it loaded.
    void LoadStep(const QString& file, const std::function<void()>& load);
    // Saves one file in the close event unless its load failed.
    void SaveStep(const QString& file, const std::function<void()>& save);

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
};
