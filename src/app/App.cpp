#include "App.h"

#include "NorvaneBuild.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "base/FolderItemExtensions.h"
#include "platform/PlatformExceptions.h"
#include "base/PlatformIdentity.h"
#include "model/fax/FXFileConfinement.h"
#include "rpc/FXCommandContext.h"
#include "ui/base/FXWindow.h"
#include "ui/setup/FXSetupPrompts.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"
#include "platform/DebugLog.h"
#include "platform/SpecialFolders.h"
#include "platform/TerminationSignals.h"
#include "platform/UiThread.h"

#include <QDesktopServices>
#include <QPrinter>
#include <QDir>
#include <QUrl>
#include <QMessageBox>

#include <sys/stat.h>

namespace {

const QString kSeparatorLine = QString(58, QLatin1Char('-'));

// The named child of a folder, created when missing, with owner read and write on.
QString EnsureFolder(const QString& parent, const QString& name) {
    const QString path = QDir(parent).filePath(name);
    if (!QDir().mkpath(path))
        throw IOException(QStringLiteral("Cannot create the folder %1").arg(path));
    FolderItemExtensions::ChangePermissions(path, true, true);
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
    mVersion = std::make_shared<FXVersion>(BuildVersion());
    UpdateGMTOffset();
    CreateFolders();
    mLog.SetFolder(mUserDataFolder);
    // The local store deletes files only inside the client's own folders.
    FXFileConfinement::AddRoot(mTempFolder);
    mPendingFaxesFolder = std::make_shared<FXPendingFaxesFolder>(mUserDataFolder);
    mSentFaxesFolder = std::make_shared<FXSentFaxesFolder>(mUserDataFolder);
    // Fax pages arrive in the temporary folder; server dates convert with the start-up offset.
    FXCommandContext::SetTempFolder(mTempFolder);
    FXCommandContext::SetGMTOffset(mGMTOffset);
    mLocalization = std::make_unique<FXLocalization>(
        QDir(platform::SpecialFolders::ResourcesFolder()).filePath(QStringLiteral("DefaultStrings.txt")),
        QDir(platform::SpecialFolders::ApplicationFolder()).filePath(QStringLiteral("Languages")));
    AppServices::SetCurrent(this);
    FXSessionServices::SetCurrent(&mSessionServices);
    platform::UiThread::Attach();
    connect(this, &QCoreApplication::aboutToQuit, [] { FXWindow::SetApplicationQuitting(true); });
    auto* termination = new platform::TerminationSignals(this);
    connect(termination, &platform::TerminationSignals::Requested, this, &QCoreApplication::quit);
}

App::~App() {
    FXSessionServices::SetCurrent(nullptr);
    AppServices::SetCurrent(nullptr);
}

App* App::Current() {
    return qobject_cast<App*>(QCoreApplication::instance());
}

FXVersion App::BuildVersion() {
    FXVersion version;
    version.MajorNumber = NV_VERSION_MAJOR;
    version.MinorNumber = NV_VERSION_MINOR;
    version.RevisionNumber = NV_VERSION_PATCH;
    const QString stage = QStringLiteral(NV_VERSION_STAGE);
    version.PrereleaseType = stage == QStringLiteral("development") ? FXVersion::Development
                             : stage == QStringLiteral("alpha")     ? FXVersion::Alpha
                             : stage == QStringLiteral("beta")      ? FXVersion::Beta
                                                                    : FXVersion::Release;
    version.PrereleaseNumber = NV_VERSION_BUILD < 0 ? 0 : NV_VERSION_BUILD;
    return version;
}

void App::CreateFolders() {
    const QString preferences =
        RequireFolder(platform::SpecialFolders::PreferencesFolder(), QStringLiteral("preferences"));
    const QString client =
        EnsureFolder(EnsureFolder(preferences, QStringLiteral("Norvane Fax")), QStringLiteral("Client"));
    mConfigurationFolder = EnsureFolder(client, QStringLiteral("Configuration"));
    mAnnotationToolsFolder = EnsureFolder(client, QStringLiteral("AnnotationTools"));

    const QString documents =
        RequireFolder(platform::SpecialFolders::DocumentsFolder(), QStringLiteral("Documents"));
    mUserDataFolder = EnsureFolder(EnsureFolder(documents, QStringLiteral("Norvane Fax User Data")),
                                   QStringLiteral("Client"));
    mUserFaxesFolder = EnsureFolder(mUserDataFolder, QStringLiteral("User Faxes"));
    mTempFolder = EnsureFolder(mUserDataFolder, QStringLiteral("Temp"));
}

void App::Event_Open() {
    platform::DebugLog::Write(QStringLiteral("Got App.Open event"));
    Log(QStringLiteral("\r"));
    Log(kSeparatorLine);
    Log(QStringLiteral("Norvane Client ") + mVersion->Str() + QStringLiteral(" Launched"));
    const auto system = PlatformIdentity::PlatformVersion();
    Log(QStringLiteral("System = ") + PlatformIdentity::PlatformName() + QLatin1Char(' ') +
        (system ? system->Str() : QStringLiteral("Unknown")));

    Log(QStringLiteral("Loading Languages"));
    LoadLanguagesInfo();

    mPreferences = std::make_unique<FXPreferences>();
    Log(QStringLiteral("Loading Preferences"));
    LoadStep(mPreferences->File(), [this] { mPreferences->Load(); });

    Log(QStringLiteral("Loading Localization"));
    SetLanguage(mPreferences->StringSetting(QStringLiteral("Language")));

    Log(QStringLiteral("Pruning log file"));
    TrimLogFile();

    SetUpMenusAndActions();

    Log(QStringLiteral("Loading Accounts"));
    mAccountsFile = std::make_unique<FXAccountsFile>(mConfigurationFolder);
    LoadStep(mAccountsFile->File(), [this] {
        for (const std::shared_ptr<FXAccount>& account : mAccountsFile->Load())
            AppendAccount(account);
    });
    // The login workers ask for passwords and questions through the client's windows.
    FXSetupPrompts::Install();

    Log(QStringLiteral("Loading User Folders"));
    mUserFoldersFile = std::make_unique<FXUserFoldersFile>(mConfigurationFolder, mUserFaxesFolder);
    LoadStep(mUserFoldersFile->File(), [this] {
        for (const std::shared_ptr<FXLocalIncomingFolder>& folder : mUserFoldersFile->Load())
            AppendUserFolder(folder);
    });
}

void App::Event_Close() {
    Log(QStringLiteral("Disconnecting accounts..."));
    RunStep([this] {
        for (const std::shared_ptr<FXAccount>& account : std::as_const(mAccounts)) {
            if (!account->Online())
                continue;
            // A server that refuses the logout must not keep the other accounts online.
            try {
                account->Logout();
            } catch (const FXCommandException& e) {
                Log(QStringLiteral("Logout of ") + account->Name() + QStringLiteral(" failed:"), e.Message());
            }
        }
    });
    Log(QStringLiteral("Accounts disconnected"));

    Log(QStringLiteral("Cleaning up temp folder..."));
    CleanTempFolder();
    Log(QStringLiteral("Temp folder cleaned"));

    // A save that fails must not keep the later files from being saved.
    Log(QStringLiteral("Saving preferences"));
    if (mPreferences)
        SaveStep(mPreferences->File(), [this] { mPreferences->Save(); });
    Log(QStringLiteral("Saving accounts"));
    if (mAccountsFile)
        SaveStep(mAccountsFile->File(), [this] { mAccountsFile->Save(mAccounts); });
    Log(QStringLiteral("Saving user folders"));
    if (mUserFoldersFile)
        SaveStep(mUserFoldersFile->File(), [this] { mUserFoldersFile->Save(mUserFolders); });
    Log(QStringLiteral("Saving local folders"));
    RunStep([this] { mPendingFaxesFolder->Save(); });
    RunStep([this] { mSentFaxesFolder->Save(); });
    for (const std::shared_ptr<FXLocalIncomingFolder>& folder : std::as_const(mUserFolders))
        RunStep([&folder] { folder->Save(); });

    Log(QStringLiteral("Norvane Client ") + mVersion->Str() + QStringLiteral(" Quit"));
    Log(kSeparatorLine);
}

void App::SetUpMenusAndActions() {
    // The preferences are reached through the Edit menu: the Tools menu loses its last item
    // ("Preferences...") and the separator before it.
    if (FXMenuItem* tools = FXMenuBar::Instance()->Child(QStringLiteral("MenuTools"))) {
        for (int i = 0; i < 2 && tools->Count() > 0; ++i)
            tools->Remove(tools->Count() - 1);
    }
    mMenuHandlers.Bind(QStringLiteral("MenuOpenLog"), [this] { return _MenuOpenLog_Action(); });
    mMenuHandlers.Bind(QStringLiteral("MenuNewAccount"), [this] {
        mNewAccountAction->Run();
        return true;
    });

    Log(QStringLiteral("Set up Actions"));
    mNewAccountAction = std::make_unique<FXNewAccountAction>();

    Log(QStringLiteral("Set the menubar"));
    FXMenuBar::Instance()->SetApplicationTarget(this);
}

bool App::_MenuOpenLog_Action() {
    const QString log = QDir(mUserDataFolder).filePath(QStringLiteral("Log.txt"));
    if (!QFileInfo::exists(log)) {
        QMessageBox alert(QMessageBox::Information, applicationName(),
                          LocalizedString(QStringLiteral("OpenLogFileNotFound")), QMessageBox::NoButton,
                          activeWindow());
        alert.setInformativeText(LocalizedString(QStringLiteral("OpenLogFileNotFoundMessage")));
        alert.addButton(LocalizedString(QStringLiteral("OKButton")), QMessageBox::AcceptRole);
        alert.exec();
        return true;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(log)))
        QMessageBox::information(activeWindow(), applicationName(),
                                 QStringLiteral("Opening log failed: ") + log);
    return true;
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
    Log(QStringLiteral("Unhandled exception"), ExceptionExtensions::StackTrace(error));
    return true;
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
    QMessageBox::information(activeWindow(), applicationName(), message);
}

std::shared_ptr<FXAccount> App::Account(int index) const {
    if (index < 0 || index >= mAccounts.size())
        throw OutOfBoundsException(QStringLiteral("No account at %1").arg(index));
    return mAccounts[index];
}

void App::AppendAccount(const std::shared_ptr<FXAccount>& account) {
    mAccounts.append(account);
    account->SetParentIsApplication(true);
    Changed(account.get(), QStringLiteral("AccountAdded"));
}

void App::RemoveAccount(const std::shared_ptr<FXAccount>& account) {
    const qsizetype at = mAccounts.indexOf(account);
    if (at < 0)
        throw OutOfBoundsException(QStringLiteral("The account is not in the list"));
    mAccounts.removeAt(at);
    account->Dispose();
    Changed(account.get(), QStringLiteral("AccountRemoved"));
}

void App::SaveAccounts() {
    try {
        if (mAccountsFile)
            mAccountsFile->Save(mAccounts);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("App.SaveAccounts"));
    }
}

void App::SaveUserFolders() {
    try {
        if (mUserFoldersFile)
            mUserFoldersFile->Save(mUserFolders);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("App.SaveUserFolders"));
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
    Changed(folder.get(), QStringLiteral("UserFolderAdded"));
}

void App::RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    const qsizetype at = mUserFolders.indexOf(folder);
    if (at < 0)
        throw OutOfBoundsException(QStringLiteral("The folder is not in the list"));
    mUserFolders.removeAt(at);
    folder->SetParentIsApplication(false);
    Changed(folder.get(), QStringLiteral("UserFolderRemoved"));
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
    Changed(nullptr, QStringLiteral("PageSetup"));
}

QString App::UserAgent() const {
    return PlatformIdentity::UserAgent(*mVersion);
}

QString App::XMailer() const {
    return PlatformIdentity::XMailer(*mVersion);
}
