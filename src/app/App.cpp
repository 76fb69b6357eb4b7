#include "App.h"

#include "FXNotifier.h"
#include "FXWindowOpener.h"
#include "NorvaneBuild.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "base/FolderItemExtensions.h"
#include "base/PlatformIdentity.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXFileConfinement.h"
#include "model/resources/FXCursors.h"
#include "model/resources/FXSounds.h"
#include "platform/DebugLog.h"
#include "platform/DesktopScripts.h"
#include "platform/PlatformExceptions.h"
#include "platform/SpecialFolders.h"
#include "platform/TerminationSignals.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "rpc/FXCommand.h"
#include "rpc/workers/FXQuitLogouts.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/dialogs/FXAboutWindow.h"
#include "ui/setup/FXPrompts.h"
#include "windows/browser/FXAppIconController.h"
#include "windows/browser/FXBrowserWindow.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString kSeparatorLine = QString(58, QLatin1Char('-'));

// The named child of a folder, created when missing, with owner read and write on.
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

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(false);
    setApplicationName(QStringLiteral("Norvane Client"));
    FXStyle::SetCurrent(&mStyle);
    FXToolbarButton::SetCaptionFont(SmallTextFont(), SmallTextSize());
    mVersion = std::make_shared<FXVersion>(FXVersion::ThisBuild());
    UpdateGMTOffset();
    CreateFolders();
    mLog.SetFolder(mUserDataFolder);
    mRequests = std::make_unique<FXClientRequests>(mUserDataFolder);
    FXAppIconController::SetBadgeReceiver([this](int count) { SetCountBadge(count); });
    FXWindowOpener::Install(mRequests->Documents());
    // The local store deletes files only inside the client's own folders.
    FXFileConfinement::AddRoot(mTempFolder);
    mPendingFaxesFolder = std::make_shared<FXPendingFaxesFolder>(mUserDataFolder);
    mSentFaxesFolder = std::make_shared<FXSentFaxesFolder>(mUserDataFolder);
    mLocalization = std::make_unique<FXLocalization>(
        QDir(platform::SpecialFolders::ResourcesFolder()).filePath(QStringLiteral("DefaultStrings.txt")),
        QDir(platform::SpecialFolders::ApplicationFolder()).filePath(QStringLiteral("Languages")));
    AppServices::SetCurrent(this);
    AppServices::SetApplication(this);
    mSession.SetServices(&mSessionServices);
    mSession.SetAccounts(&mAccountRegistry);
    mSession.SetUserFolders(&mUserFolderRegistry);
    // Fax pages arrive in the temporary folder.
    mSession.SetTempFolder(mTempFolder);
    FXSessionContext::Install(&mSession);
    platform::UiThread::Attach();
    // The page tools' cursors exist before any window opens.
    FXCursors::Shared().Make(platform::SpecialFolders::ResourcesFolder());
    connect(this, &QCoreApplication::aboutToQuit, [] { FXWindow::SetApplicationQuitting(true); });
    // A save past the file-size limit then fails with EFBIG through the normal error path
    // instead of killing the client, perhaps in the middle of its close event.
    std::signal(SIGXFSZ, SIG_IGN);
    auto* termination = new platform::TerminationSignals(this);
    // Not Qt's quit, which a window that hides on close would veto: the request is the
    // system's, and the close sequence after the loop closes the windows.
    connect(termination, &platform::TerminationSignals::Requested, this, [] { QCoreApplication::exit(0); });
}

void App::Quit() {
    // The windows close for good now, and one with changes the user keeps may still say no.
    FXWindow::SetApplicationQuitting(true);
    quit();
    // A window still open said no: the client goes on as before.
    const QList<FXWindow*> windows = FXWindow::Windows();
    if (std::any_of(windows.begin(), windows.end(), [](FXWindow* window) { return window->isVisible(); }))
        FXWindow::SetApplicationQuitting(false);
}

App::~App() {
    // Its workers still use the services below; work of windows that were never deleted ends
    // too, rather than hold the run lock past the program's end.
    mRequests.reset();
    if (!platform::WorkerThread::EndAll(kWorkersWaitAtEnd))
        platform::DebugLog::Write(QStringLiteral("Work still ran at the program's end"));
    FXAppIconController::SetBadgeReceiver(nullptr);
    FXSessionContext::Install(nullptr);
    AppServices::SetApplication(nullptr);
    AppServices::SetCurrent(nullptr);
}

App* App::Current() {
    return qobject_cast<App*>(QCoreApplication::instance());
}

void App::CreateFolders() {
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

void App::Event_Open() {
    platform::DebugLog::Write(QStringLiteral("Got App.Open event"));
    Log(QStringLiteral("\r"));
    Log(kSeparatorLine);
    Log(QStringLiteral("Norvane Client ") + mVersion->Str() + QStringLiteral(" Launched"));
    const auto system = PlatformIdentity::PlatformVersion();
    Log(QStringLiteral("System = ") + PlatformIdentity::PlatformName() + QLatin1Char(' ') +
        (system ? system->Str() : QStringLiteral("Unknown")));
    for (const QString& note : std::as_const(mFolderNotes))
        Log(note);
    // Saves that a crash or a kill interrupted leave their new files behind.
    FolderItemExtensions::RemoveInterruptedSaves(mPreferencesFolder);
    FolderItemExtensions::RemoveInterruptedSaves(mUserDataFolder);

    Log(QStringLiteral("Loading Languages"));
    LoadLanguagesInfo();

    mPreferences = std::make_unique<FXPreferences>();
    Log(QStringLiteral("Loading Preferences"));
    LoadStep(mPreferences->File(), [this] { mPreferences->Load(); });

    Log(QStringLiteral("Loading Localization"));
    SetLanguage(mPreferences->StringSetting(QStringLiteral("Language")));

    // The date stamps read their separator and designators from it.
    Log(QStringLiteral("Binding the locale plug-in"));
    mLocalePlugin = std::make_unique<FXLocalePlugin>();

    Log(QStringLiteral("Pruning log file"));
    TrimLogFile();

    SetUpMenusAndActions();

    Log(QStringLiteral("Loading Countries"));
    LoadCountries();

    Log(QStringLiteral("Loading Annotation Tools"));
    mAnnotationToolsFile = std::make_unique<FXAnnotationToolsFile>(mAnnotationToolsFolder);
    RunStep([this] { mAnnotationTools = mAnnotationToolsFile->Load(); });

    Log(QStringLiteral("Loading Accounts"));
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
    // Said once, at the start that found the file unreadable: the user's accounts are not lost.
    if (const QString copy = mAccountsFile->SetAsideCopy(); !copy.isEmpty())
        ShowErrorAlert(LocalizedString(QStringLiteral("AccountsFileSetAside")),
                       LocalizedString(QStringLiteral("AccountsFileSetAsideMessage"), {copy}));
    // The login workers ask for passwords and questions through the client's windows.
    FXPrompts::Install(mSession);

    LoadAddressBook();

    Log(QStringLiteral("Loading User Folders"));
    mUserFoldersFile = std::make_unique<FXUserFoldersFile>(mConfigurationFolder, mUserFaxesFolder);
    LoadStep(mUserFoldersFile->File(), [this] {
        for (const std::shared_ptr<FXLocalIncomingFolder>& folder : mUserFoldersFile->Load())
            AppendUserFolder(folder);
    });
    RunStep([] { FXNotifier::CheckSetup(false); });

    FXActivation& activation = mRequests->Activation();
    activation.SetMainWindow([] { FXBrowserWindow::Instance().Show(); },
                             []() -> FXProgressMonitor* { return &FXBrowserWindow::Instance(); });
    // The desktop has no badge on the program's icon: the main window's title shows the count.
    connect(this, &App::CountBadgeChanged, this,
            [](const QString& badge) { FXBrowserWindow::Instance().ShowCountBadge(badge); });
    if (mRequests->ServeStartUp(arguments()) &&
        mPreferences->BooleanSetting(QStringLiteral("CheckForUpdates")))
        mCommands->CheckForUpdate(false);
}

void App::Event_Close() {
    // Work still running has nobody to report to any more; what it fetched is not needed for
    // the saves, which come first so that a slow server never costs the user's files.
    platform::WorkerThread::CancelAll();
    // The windows let go of their actions and timers, and the main window's work ends, before
    // the models they watch are saved.
    QList<QPointer<FXWindow>> windows;
    for (FXWindow* window : FXWindow::Windows())
        windows << window;
    for (const QPointer<FXWindow>& window : std::as_const(windows)) {
        if (window)
            RunStep([&window] { window->close(); });
    }
    RunStep([] { FXBrowserWindow::Release(); });

    // A save that fails must not keep the later files from being saved.
    Log(QStringLiteral("Saving preferences"));
    if (mPreferences)
        SaveStep(mPreferences->File(), [this] { mPreferences->Save(); });
    Log(QStringLiteral("Saving accounts"));
    if (mAccountsFile)
        SaveStep(mAccountsFile->File(), [this] { mAccountsSaver->Save(mAccounts); });
    // Before the logouts, and before the notifier takes over: both read what the save stores.
    if (mAccountsSaver && !mAccountsSaver->WaitForSaves(kAccountsSaveWaitAtQuit))
        Log(QStringLiteral("The accounts were still being saved at quit"));
    Log(QStringLiteral("Saving user folders"));
    if (mUserFoldersFile)
        SaveStep(mUserFoldersFile->File(), [this] { mUserFoldersFile->Save(mUserFolders); });
    Log(QStringLiteral("Saving local folders"));
    RunStep([this] { mPendingFaxesFolder->Save(); });
    RunStep([this] { mSentFaxesFolder->Save(); });
    if (mAddressBook)
        RunStep([this] { mAddressBook->Save(); });
    for (const std::shared_ptr<FXLocalIncomingFolder>& folder : std::as_const(mUserFolders))
        RunStep([&folder] { folder->Save(); });
    Log(QStringLiteral("Saving address book"));
    if (mAddressBooksFile && mAddressBook)
        SaveStep(mAddressBooksFile->File(), [this] { mAddressBooksFile->Save(*mAddressBook); });

    Log(QStringLiteral("Cleaning up temp folder..."));
    CleanTempFolder();
    Log(QStringLiteral("Temp folder cleaned"));

    Log(QStringLiteral("Disconnecting accounts..."));
    RunStep([this] { DisconnectAccounts(); });
    Log(QStringLiteral("Accounts disconnected"));

    // The pictures stay until the process ends; the sounds go first, then the cursors.
    FXSounds::Shared().Release();
    FXCursors::Shared().Release();

    Log(QStringLiteral("Norvane Client ") + mVersion->Str() + QStringLiteral(" Quit"));
    Log(kSeparatorLine);
}

void App::LoadAddressBook() {
    Log(QStringLiteral("Loading Addressbook"));
    mAddressBooksFile = std::make_unique<FXAddressBooksFile>(mConfigurationFolder, mUserDataFolder);
    LoadStep(mAddressBooksFile->File(), [this] { mAddressBook = mAddressBooksFile->Load(); });
    // A list that could not even be set aside still leaves the user a book to work in.
    if (!mAddressBook)
        mAddressBook = mAddressBooksFile->DefaultAddressBook();
    mAddressBook->SetParentIsApplication(true);
    mAddressBook->SetAccounts(&mAccountRegistry);
    // Read now, so that the quit saves the book and a file that cannot be read is said at once.
    RunStep([this] { mAddressBook->Load(); });
    if (const QString copy = mAddressBook->SetAsideCopy(); !copy.isEmpty())
        ShowErrorAlert(LocalizedString(QStringLiteral("AddressBookSetAside")),
                       LocalizedString(QStringLiteral("AddressBookSetAsideMessage"), {copy}));
}

void App::DisconnectAccounts() {
    FXQuitLogouts::Run(mAccounts, kLogoutWaitAtQuit);
}

void App::SetUpMenusAndActions() {
    // The preferences are reached through the Edit menu: the Tools menu loses its last item
    // ("Preferences...") and the separator before it.
    if (FXMenuItem* tools = FXMenuBar::Instance()->Child(QStringLiteral("MenuTools"))) {
        for (int i = 0; i < 2 && tools->Count() > 0; ++i)
            tools->Remove(tools->Count() - 1);
    }
    mMenuHandlers.Bind(QStringLiteral("MenuOpenLog"), [this] { return _MenuOpenLog_Action(); });
    mMenuHandlers.Bind(QStringLiteral("MenuAbout"), [this] { return _MenuAbout_Action(); });
    mMenuHandlers.Bind(QStringLiteral("MenuOpen"), [this] {
        mRequests->Documents().ChooseAndOpen(activeWindow());
        return true;
    });
    mCommands = std::make_unique<FXApplicationCommands>(platform::SpecialFolders::ApplicationFolder());
    mCommands->Bind(mMenuHandlers);
    mMenuHandlers.Bind(QStringLiteral("MenuQuit"), [this] {
        Quit();
        return true;
    });
    mMenuHandlers.Bind(QStringLiteral("MenuBrowser"), [this] {
        mRequests->Activation().ShowMainWindow();
        return true;
    });
    mMenuHandlers.Bind(QStringLiteral("MenuNewAccount"), [this] {
        mNewAccountAction->Run();
        return true;
    });

    Log(QStringLiteral("Set up Actions"));
    mNewAccountAction = std::make_unique<FXNewAccountAction>();

    Log(QStringLiteral("Set the menubar"));
    FXMenuBar::Instance()->SetApplicationTarget(this);
}

void App::Event_EnableMenuItems() {
    if (mCommands)
        mCommands->EnableMenuItems();
    // Window ▸ Client reaches the main window from the others.
    if (FXMenuItem* item = FXMenuBar::Instance()->Find(QStringLiteral("MenuBrowser")))
        item->SetEnabled(!dynamic_cast<FXBrowserWindow*>(FXActivation::FrontWindow()));
}

bool App::_MenuOpenLog_Action() {
    const QString log = QDir(mUserDataFolder).filePath(QStringLiteral("Log.txt"));
    if (!QFileInfo::exists(log)) {
        ShowMessage(false, LocalizedString(QStringLiteral("OpenLogFileNotFound")),
                    LocalizedString(QStringLiteral("OpenLogFileNotFoundMessage")), true);
        return true;
    }
    const QString failure = platform::DesktopScripts::OpenLogScript(log);
    if (!failure.isEmpty()) {
        const QString text = LocalizedString(failure);
        ShowMessage(false, text.isEmpty() ? QStringLiteral("Opening log failed: ") + failure : text, {},
                    true);
    }
    return true;
}

bool App::_MenuAbout_Action() {
    // The window deletes itself once closed; nothing else holds it.
    auto* about = new FXAboutWindow(LongVersion(), NonReleaseVersion());
    about->show();
    return true;
}

QString App::LongVersion() {
    return QStringLiteral("%1.%2.%3").arg(NV_VERSION_MAJOR).arg(NV_VERSION_MINOR).arg(NV_VERSION_PATCH);
}

int App::NonReleaseVersion() {
    return NV_VERSION_BUILD;
}

bool App::RunStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        Event_UnhandledException(std::current_exception());
        return false;
    }
}

void App::LoadStep(const QString& file, const std::function<void()>& load) {
    if (RunStep(load))
        mLoadedFiles.insert(file);
}

void App::SaveStep(const QString& file, const std::function<void()>& save) {
    if (!mLoadedFiles.contains(file)) {
        Log(QStringLiteral("Left %1 as it was: it did not load").arg(file));
        return;
    }
    RunStep(save);
}

void App::CleanTempFolder() {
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

bool App::Event_UnhandledException(const std::exception_ptr& error) {
    if (const auto alert = mUnhandledErrors.Handle(error))
        ShowErrorAlert(alert->message, alert->explanation);
    return true;
}

void App::ShowErrorAlert(const QString& message, const QString& explanation) {
    ShowMessage(true, message, explanation, true);
}

void App::ShowMessage(bool caution, const QString& message, const QString& explanation, bool modal) {
    // A worker's report never waits for the user.
    if (!platform::UiThread::IsCurrent()) {
        // Posted in turn with the worker's calls, so that a wait for the worker at quit shows it.
        platform::UiThread::Post(this, [=, this] { ShowMessage(caution, message, explanation, modal); });
        return;
    }
    QWidget* window = activeWindow();
    auto* alert =
        new QMessageBox(caution ? QMessageBox::Warning : QMessageBox::Information, applicationName(), message,
                        QMessageBox::NoButton, modal ? window : nullptr);
    alert->setInformativeText(explanation);
    alert->addButton(LocalizedString(QStringLiteral("OKButton")), QMessageBox::AcceptRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // No way runs a loop of its own: the caller's event goes on at once.
    if (!modal) {
        alert->setWindowModality(Qt::NonModal);
        alert->show();
    } else if (window) {
        alert->open();
    } else {
        alert->setWindowModality(Qt::ApplicationModal);
        alert->show();
    }
}

bool App::notify(QObject* receiver, QEvent* event) {
    // Qt lets no exception through its event loop: this is where unhandled ones end.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Event_UnhandledException(std::current_exception());
        return true;
    }
}

void App::Log(const QString& message, const QString& detail) {
    mLog.Write(message, detail);
}

void App::WriteLog(const QString& message, const QString& detail) {
    Log(message, detail);
}

QString App::LocalizedString(const QString& key, const QStringList& arguments) const {
    return mLocalization->LocalizedString(key, arguments);
}

QString App::LookUpText(const QString& key, const QStringList& arguments) const {
    return LocalizedString(key, arguments);
}

void App::AppendMonitor(FXMonitor* monitor) {
    mMonitors.Append(monitor);
}

void App::RemoveMonitor(FXMonitor* monitor) {
    mMonitors.Remove(monitor);
}

void App::Changed(FXObject* source, const QString& hint) {
    platform::UiThread::Call([&] { mMonitors.Notify(source, hint); });
}

void App::NotifyApplication(FXObject* source, const QString& hint) {
    Changed(source, hint);
}

void App::ShowAlert(const QString& message) {
    // Shown, not waited for: a login that changed a setting goes on while the user reads why.
    ShowMessage(false, message, {}, false);
}

void App::ShowNotice(const QString& message, const QString& explanation) {
    ShowErrorAlert(message, explanation);
}

std::shared_ptr<FXAccount> App::Account(int index) const {
    if (index < 0 || index >= mAccounts.size())
        throw OutOfBoundsException(QStringLiteral("No account at %1").arg(index));
    return mAccounts[index];
}

void App::AppendAccount(const std::shared_ptr<FXAccount>& account) {
    mAccounts.append(account);
    account->SetParentIsApplication(true);
    Changed(account.get(), FXChangeHints::AccountAdded);
}

void App::RemoveAccount(const std::shared_ptr<FXAccount>& account) {
    const qsizetype at = mAccounts.indexOf(account);
    if (at < 0)
        throw OutOfBoundsException(QStringLiteral("The account is not in the list"));
    mAccounts.removeAt(at);
    account->Dispose();
    Changed(account.get(), FXChangeHints::AccountRemoved);
}

void App::SaveAccounts() {
    try {
        if (mAccountsSaver)
            mAccountsSaver->Save(mAccounts);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void App::SaveUserFolders() {
    try {
        if (mUserFoldersFile)
            mUserFoldersFile->Save(mUserFolders);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool App::NotificationsActive() const {
    return std::any_of(mAccounts.begin(), mAccounts.end(), [](const std::shared_ptr<FXAccount>& account) {
        return account->NotificationsActive();
    });
}

std::shared_ptr<FXLocalIncomingFolder> App::UserFolder(int index) const {
    if (index < 0 || index >= mUserFolders.size())
        throw OutOfBoundsException(QStringLiteral("No user folder at %1").arg(index));
    return mUserFolders[index];
}

void App::AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    mUserFolders.append(folder);
    folder->SetParentIsApplication(true);
    Changed(folder.get(), FXChangeHints::UserFolderAdded);
}

void App::RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    const qsizetype at = mUserFolders.indexOf(folder);
    if (at < 0)
        throw OutOfBoundsException(QStringLiteral("The folder is not in the list"));
    mUserFolders.removeAt(at);
    folder->SetParentIsApplication(false);
    Changed(folder.get(), FXChangeHints::UserFolderRemoved);
}

void App::SetCountBadge(int count) {
    // Windows draw on the UI thread; notices may come from a worker.
    platform::UiThread::Call([&] {
        const QString badge = count == 0 ? QString() : QString::number(count);
        if (badge == mCountBadge)
            return;
        mCountBadge = badge;
        emit CountBadgeChanged(mCountBadge);
    });
}

void App::LoadLanguagesInfo() {
    mLocalization->LoadLanguagesInfo();
}

QList<FXLanguage> App::Languages() const {
    return mLocalization->Languages();
}

void App::SetLanguage(const QString& code) {
    mLocalization->SetLanguage(code);
    FXMenuBar::Instance()->LocalizeMenus();
    for (QWidget* widget : topLevelWidgets()) {
        if (auto* window = qobject_cast<FXWindow*>(widget))
            window->Localize();
    }
}

void App::UpdateGMTOffset() {
    mGMTOffset = static_cast<int>(PlatformIdentity::CalculateGMTOffset());
}

QPageLayout App::PageSetup() const {
    return mPageSetup ? *mPageSetup : QPrinter().pageLayout();
}

void App::SetPageSetup(const QPageLayout& setup) {
    mPageSetup = setup;
    Changed(nullptr, FXChangeHints::PageSetup);
}

QString App::UserAgent() const {
    return PlatformIdentity::UserAgent(*mVersion);
}

QString App::XMailer() const {
    return PlatformIdentity::XMailer(*mVersion);
}
