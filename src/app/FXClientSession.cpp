#include "FXClientSession.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXFileConfinement.h"
#include "platform/PlatformExceptions.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// The folder name of parent, made private to the user when it is new (fax subjects, senders and
// numbers are the user's). One that exists keeps its mode but must be the owner's to use; a
// change of mode that fails (a managed, read-only home) goes into notes, and the saves there
// then fail and say so.
QString EnsureFolder(const QString& parent, const QString& name, QStringList& notes) {
    const QString path = QDir(parent).filePath(name);
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        throw IOException(QStringLiteral("Cannot create the folder %1: %2").arg(path, strerror(errno)),
                          errno);
    if (!QFileInfo(path).isDir())
        throw IOException(QStringLiteral("Cannot create the folder %1: a file has its name").arg(path));
    try {
        FolderItemExtensions::ChangePermissions(path, true, true);
    } catch (const IOException& error) {
        notes << error.Message();
    }
    return path;
}

QString RequireFolder(const QString& folder, const QString& what) {
    if (folder.isEmpty())
        throw IOException(QStringLiteral("The system names no %1 folder").arg(what));
    return folder;
}

// Said once, at the start that found a file unreadable and set it aside: nothing of the user's is
// lost, the copy keeps it.
void TellSetAside(const QString& key, const QString& copy) {
    if (!copy.isEmpty())
        AppServices::Notice(AppServices::LocalizedString(key),
                            AppServices::LocalizedString(key + QStringLiteral("Message"), {copy}));
}

} // namespace

FXClientSession::FXClientSession() {
    CreateFolders();
    // The local store deletes files only inside the client's own folders.
    FXFileConfinement::AddRoot(mTempFolder);
    mPendingFaxesFolder = std::make_shared<FXPendingFaxesFolder>(mUserDataFolder);
    mSentFaxesFolder = std::make_shared<FXSentFaxesFolder>(mUserDataFolder);
}

void FXClientSession::CreateFolders() {
    const QString preferences =
        RequireFolder(platform::SpecialFolders::PreferencesFolder(), QStringLiteral("preferences"));
    mPreferencesFolder = EnsureFolder(preferences, QStringLiteral("Norvane Fax"), mFolderNotes);
    const QString client = EnsureFolder(mPreferencesFolder, QStringLiteral("Client"), mFolderNotes);
    mConfigurationFolder = EnsureFolder(client, QStringLiteral("Configuration"), mFolderNotes);
    mAnnotationToolsFolder = EnsureFolder(client, QStringLiteral("AnnotationTools"), mFolderNotes);

    const QString documents =
        RequireFolder(platform::SpecialFolders::DocumentsFolder(), QStringLiteral("Documents"));
    mUserDataFolder =
        EnsureFolder(EnsureFolder(documents, QStringLiteral("Norvane Fax User Data"), mFolderNotes),
                     QStringLiteral("Client"), mFolderNotes);
    mUserFaxesFolder = EnsureFolder(mUserDataFolder, QStringLiteral("User Faxes"), mFolderNotes);
    mTempFolder = EnsureFolder(mUserDataFolder, QStringLiteral("Temp"), mFolderNotes);
}

void FXClientSession::TidyFolders() {
    for (const QString& note : std::as_const(mFolderNotes))
        AppServices::Log(note);
    // Saves that a crash or a kill interrupted leave their new files behind.
    FolderItemExtensions::RemoveInterruptedSaves(mPreferencesFolder);
    FolderItemExtensions::RemoveInterruptedSaves(mUserDataFolder);
}

void FXClientSession::LoadPreferences() {
    mPreferences = std::make_unique<FXPreferences>();
    AppServices::Log(QStringLiteral("Loading Preferences"));
    LoadStep(mPreferences->File(), [this] { mPreferences->Load(); });
}

void FXClientSession::LoadAnnotationTools() {
    AppServices::Log(QStringLiteral("Loading Annotation Tools"));
    mAnnotationToolsFile = std::make_unique<FXAnnotationToolsFile>(mAnnotationToolsFolder);
    RunStep([this] { mAnnotationTools = mAnnotationToolsFile->Load(); });
}

void FXClientSession::LoadAccounts() {
    AppServices::Log(QStringLiteral("Loading Accounts"));
    mAccountsFile = std::make_unique<FXAccountsFile>(mConfigurationFolder);
    mAccountsSaver = std::make_unique<FXAccountsSaver>(*mAccountsFile);
    LoadStep(mAccountsFile->File(), [this] {
        for (const std::shared_ptr<FXAccount>& account : mAccountsFile->Load())
            AppendAccount(account);
    });
    // Passwords an earlier release kept in the file leave it now, while the user is there to hear
    // if no keyring takes them, rather than at quit.
    if (mAccountsFile->HeldPasswords())
        SaveStep(mAccountsFile->File(), [this] { mAccountsSaver->Save(mAccounts); });
    TellSetAside(QStringLiteral("AccountsFileSetAside"), mAccountsFile->SetAsideCopy());
}

void FXClientSession::LoadAddressBook(const FXAccountRegistry* accounts) {
    AppServices::Log(QStringLiteral("Loading Addressbook"));
    mAddressBooksFile = std::make_unique<FXAddressBooksFile>(mConfigurationFolder, mUserDataFolder);
    LoadStep(mAddressBooksFile->File(), [this] { mAddressBook = mAddressBooksFile->Load(); });
    // A list that could not even be set aside still leaves the user a book to work in.
    if (!mAddressBook)
        mAddressBook = mAddressBooksFile->DefaultAddressBook();
    // The list keeps the user's choice either way.
    TellSetAside(QStringLiteral("AddressBooksListSetAside"), mAddressBooksFile->SetAsideCopy());
    if (const QStringList missing = mAddressBooksFile->MissingBooks(); !missing.isEmpty())
        AppServices::Notice(
            AppServices::LocalizedString(QStringLiteral("AddressBookMissing"), {missing.first()}),
            AppServices::LocalizedString(QStringLiteral("AddressBookMissingMessage"),
                                         {mAddressBook->GetFile()}));
    mAddressBook->SetParentIsApplication(true);
    mAddressBook->SetAccounts(accounts);
    // Read now, so that the quit saves the book and a file that cannot be read is said at once.
    RunStep([this] { mAddressBook->Load(); });
    TellSetAside(QStringLiteral("AddressBookSetAside"), mAddressBook->SetAsideCopy());
}

void FXClientSession::LoadUserFolders() {
    AppServices::Log(QStringLiteral("Loading User Folders"));
    mUserFoldersFile = std::make_unique<FXUserFoldersFile>(mConfigurationFolder, mUserFaxesFolder);
    LoadStep(mUserFoldersFile->File(), [this] {
        for (const std::shared_ptr<FXLocalIncomingFolder>& folder : mUserFoldersFile->Load())
            AppendUserFolder(folder);
    });
}

void FXClientSession::SaveAll() {
    // A save that fails must not keep the later files from being saved.
    AppServices::Log(QStringLiteral("Saving preferences"));
    if (mPreferences)
        SaveStep(mPreferences->File(), [this] { mPreferences->Save(); });
    AppServices::Log(QStringLiteral("Saving accounts"));
    if (mAccountsFile)
        SaveStep(mAccountsFile->File(), [this] { mAccountsSaver->Save(mAccounts); });
    // Before the logouts, and before the notifier takes over: both read what the save stores.
    if (mAccountsSaver && !mAccountsSaver->WaitForSaves(kAccountsSaveWaitAtQuit))
        AppServices::Log(QStringLiteral("The accounts were still being saved at quit"));
    AppServices::Log(QStringLiteral("Saving user folders"));
    if (mUserFoldersFile)
        SaveStep(mUserFoldersFile->File(), [this] { mUserFoldersFile->Save(mUserFolders); });
    AppServices::Log(QStringLiteral("Saving local folders"));
    RunStep([this] { mPendingFaxesFolder->Save(); });
    RunStep([this] { mSentFaxesFolder->Save(); });
    if (mAddressBook)
        RunStep([this] { mAddressBook->Save(); });
    for (const std::shared_ptr<FXLocalIncomingFolder>& folder : std::as_const(mUserFolders))
        RunStep([&folder] { folder->Save(); });
    AppServices::Log(QStringLiteral("Saving address book"));
    SaveAddressBooksList();
}

void FXClientSession::SaveAddressBooksList() {
    if (mAddressBooksFile && mAddressBook)
        SaveStep(mAddressBooksFile->File(), [this] { mAddressBooksFile->Save(*mAddressBook); });
}

bool FXClientSession::RunStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        AppServices::ReportError(std::current_exception());
        return false;
    }
}

void FXClientSession::LoadStep(const QString& file, const std::function<void()>& load) {
    if (RunStep(load))
        mLoadedFiles.insert(file);
}

void FXClientSession::SaveStep(const QString& file, const std::function<void()>& save) {
    if (!mLoadedFiles.contains(file)) {
        AppServices::Log(QStringLiteral("Left %1 as it was: it did not load").arg(file));
        return;
    }
    RunStep(save);
}

void FXClientSession::CleanTempFolder() {
    if (mTempFolder.isEmpty())
        return;
    // Files (and links) directly in the folder go; folders inside it and their contents stay.
    const QDir temp(mTempFolder);
    for (const QString& name :
         temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray path = QFile::encodeName(temp.filePath(name));
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && !S_ISDIR(info.st_mode))
            ::unlink(path.constData());
    }
}

std::shared_ptr<FXAccount> FXClientSession::Account(int index) const {
    if (index < 0 || index >= mAccounts.size())
        throw OutOfBoundsException(QStringLiteral("No account at %1").arg(index));
    return mAccounts[index];
}

void FXClientSession::AppendAccount(const std::shared_ptr<FXAccount>& account) {
    mAccounts.append(account);
    account->SetParentIsApplication(true);
    AppServices::ApplicationChanged(account.get(), FXChangeHints::AccountAdded);
}

void FXClientSession::RemoveAccount(const std::shared_ptr<FXAccount>& account) {
    const qsizetype at = mAccounts.indexOf(account);
    if (at < 0)
        throw OutOfBoundsException(QStringLiteral("The account is not in the list"));
    mAccounts.removeAt(at);
    account->Dispose();
    AppServices::ApplicationChanged(account.get(), FXChangeHints::AccountRemoved);
}

void FXClientSession::SaveAccounts() {
    try {
        if (mAccountsSaver)
            mAccountsSaver->Save(mAccounts);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("App.SaveAccounts"));
    }
}

void FXClientSession::SaveUserFolders() {
    try {
        if (mUserFoldersFile)
            mUserFoldersFile->Save(mUserFolders);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("App.SaveUserFolders"));
    }
}

bool FXClientSession::NotificationsActive() const {
    return std::any_of(mAccounts.begin(), mAccounts.end(), [](const std::shared_ptr<FXAccount>& account) {
        return account->NotificationsActive();
    });
}

std::shared_ptr<FXLocalIncomingFolder> FXClientSession::UserFolder(int index) const {
    if (index < 0 || index >= mUserFolders.size())
        throw OutOfBoundsException(QStringLiteral("No user folder at %1").arg(index));
    return mUserFolders[index];
}

void FXClientSession::AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mUserFolders.append(folder);
    folder->SetParentIsApplication(true);
    AppServices::ApplicationChanged(folder.get(), FXChangeHints::UserFolderAdded);
}

void FXClientSession::RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    const qsizetype at = mUserFolders.indexOf(folder);
    if (at < 0)
        throw OutOfBoundsException(QStringLiteral("The folder is not in the list"));
    mUserFolders.removeAt(at);
    folder->SetParentIsApplication(false);
    AppServices::ApplicationChanged(folder.get(), FXChangeHints::UserFolderRemoved);
}
