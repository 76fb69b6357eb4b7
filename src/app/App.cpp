#include "App.h"

#include "FXAutoSupportReport.h"
#include "FXFaxPrinterSpool.h"
#include "FXNotifier.h"
#include "FXPrintDriver.h"
#include "FXQuitWindows.h"
#include "FXStartUpWindows.h"
#include "FXWindowOpener.h"
#include "actions/FXAttachToComposerThread.h"
#include "actions/FXDuplicateAction.h"
#include "actions/FXQuickFaxThread.h"
#include "actions/FXSelectAddressBookAction.h"
#include "actions/FXSendAction.h"
#include "base/FXWorker.h"
#include "base/PlatformIdentity.h"
#include "model/FXChangeHints.h"
#include "model/resources/FXCursors.h"
#include "model/resources/FXSounds.h"
#include "platform/DebugLog.h"
#include "platform/PrinterDriverInfo.h"
#include "platform/SpecialFolders.h"
#include "platform/TerminationSignals.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "rpc/FXCommand.h"
#include "rpc/workers/FXQuitLogouts.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/setup/FXPrompts.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/composer/FXComposerWindow.h"
#include "windows/inspector/FXInspectorWindow.h"
// The composer's send command.
#include "actions/FXSendAction.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPrinter>

#include <csignal>

namespace {

const QString kSeparatorLine = QString(58, QLatin1Char('-'));

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(false);
    setApplicationName(QStringLiteral("Norvane Client"));
    FXStyle::SetCurrent(&mStyle);
    mVersion = std::make_shared<FXVersion>(FXVersion::ThisBuild());
    UpdateGMTOffset();
    mLog.SetFolder(mClientSession.UserDataFolder());
    mRequests = std::make_unique<FXClientRequests>(mClientSession.UserDataFolder(), mSession);
    // Each composer sends its fax through its own send action and annotates with the
    // application's tools.
    FXWindowOpener::Install(
        mRequests->Documents(), mSession,
        {[this](FXComposerWindow& composer) { return std::make_unique<FXSendAction>(&composer, mSession); },
         [](FXComposerWindow& composer) { return std::make_unique<FXDuplicateAction>(&composer); },
         [this](FXComposerWindow& composer) {
             return new FXAnnotationPalette(composer, mClientSession.AnnotationTools(),
                                            *mClientSession.AnnotationToolsFile(), &composer);
         }},
        [this] { return PageSetup(); });
    // Documents from outside become attachments: a quick fax's in a composer of its own, an
    // opened document and a printed job in the frontmost composer.
    mRequests->SetQuickFaxReceiver(
        [this](const QStringList& files) { FXQuickFaxThread(files, mClientSession.UserDataFolder()).Run(); });
    mRequests->Documents().Register(FXDocumentKind::Other,
                                    [](const QString& file) { FXAttachToComposerThread(file).DoWork(); });
    mRequests->Documents().Register(FXDocumentKind::PrintJob,
                                    [](const QString& file) { FXPrintDriver::FileReceived(file); });
    mLocalization = std::make_unique<FXLocalization>(
        QDir(platform::SpecialFolders::ResourcesFolder()).filePath(QStringLiteral("DefaultStrings.txt")),
        QDir(platform::SpecialFolders::ApplicationFolder()).filePath(QStringLiteral("Languages")));
    mAlerts = std::make_unique<FXAlerts>(*mLocalization);
    AppServices::SetCurrent(this);
    AppServices::SetApplication(&mMonitors);
    mSession.SetServices(&mSessionServices);
    mSession.SetAccounts(&mAccountRegistry);
    mSession.SetUserFolders(&mUserFolderRegistry);
    // Fax pages arrive in the temporary folder.
    mSession.SetTempFolder(mClientSession.TempFolder());
    FXSessionContext::Install(&mSession);
    platform::UiThread::Attach();
    // The page tools' cursors exist before any window opens.
    FXCursors::Shared().Make(platform::SpecialFolders::ResourcesFolder());
    FXSounds::Shared().Renew();
    connect(this, &QCoreApplication::aboutToQuit, [this] { mQuitting = true; });
    // A save past the file-size limit then fails with EFBIG through the normal error path
    // instead of killing the client, perhaps in the middle of its close event.
    std::signal(SIGXFSZ, SIG_IGN);
    auto* termination = new platform::TerminationSignals(this);
    // Not Qt's quit, which a window that hides on close would veto: the request is the
    // system's, and the close sequence after the loop closes the windows.
    connect(termination, &platform::TerminationSignals::Requested, this, [] { QCoreApplication::exit(0); });
    // Nobody is there to ask about the inspector's edits: they go, with a line in the log.
    connect(termination, &platform::TerminationSignals::Requested, this,
            [] { FXInspectorWindow::DropPendingEdits(); });
    // Repeated faults offer the automatic support report, asked on the UI thread.
    mAutoSupportReport =
        std::make_unique<FXAutoSupportReport>(mClientSession.UserDataFolder(), mVersion->Str());
    mUnhandledErrors.SetReportStarter(
        [this](const QString& message, const QString& explanation, const QString& trace) {
            platform::UiThread::Post(this, [=, this] { AutoEmailSupport(message, explanation, trace); });
        });
}

void App::Quit() {
    FXQuitWindows::Quit(mQuitting);
}

App::~App() {
    // No fault report starts on an application going away; one under way ends while the
    // services it logs to still stand.
    mUnhandledErrors.SetReportStarter({});
    mAutoSupportReport.reset();
    // Its workers still use the services below; work of windows that were never deleted ends
    // too, rather than hold the run lock past the program's end.
    mRequests.reset();
    const bool workersEnded = platform::WorkerThread::EndAll(kWorkersWaitAtEnd);
    if (!workersEnded)
        platform::DebugLog::Write(QStringLiteral("Work still ran at the program's end"));
    // A main window that outlives the application counts for nobody.
    if (mMainWindow)
        mMainWindow->SetBadgeReceiver(nullptr);
    mMenuActions.reset();
    FXSessionContext::Install(nullptr);
    // What this object installed for the whole process goes with it, so that a later one (a
    // test's next) starts as the first did.
    FXStyle::SetCurrent(nullptr);
    AppServices::SetApplication(nullptr);
    AppServices::SetCurrent(nullptr);
    // Work that overstayed keeps meeting an ended loop rather than run its UI calls at once.
    if (workersEnded)
        platform::UiThread::Detach();
}

std::optional<int> App::ListenForRequests() {
    const std::optional<int> status = mRequests->Listen(QStringLiteral("norvane-client"), arguments());
    if (status.value_or(0) == 0)
        return status;
    // Nothing else of this launch opens: the alert says why. The user's language is not read
    // yet, the default texts are.
    mLocalization->SetLanguage({});
    mAlerts->ShowNoAnswer();
    return status;
}

App* App::Current() {
    return qobject_cast<App*>(QCoreApplication::instance());
}

void App::Event_Open() {
    platform::DebugLog::Write(QStringLiteral("Got App.Open event"));
    Log(QStringLiteral("\r"));
    Log(kSeparatorLine);
    Log(QStringLiteral("Norvane Client ") + mVersion->Str() + QStringLiteral(" Launched"));
    const auto system = PlatformIdentity::PlatformVersion();
    Log(QStringLiteral("System = ") + PlatformIdentity::PlatformName() + QLatin1Char(' ') +
        (system ? system->Str() : QStringLiteral("Unknown")));
    mClientSession.TidyFolders();

    Log(QStringLiteral("Loading Languages"));
    LoadLanguagesInfo();

    mClientSession.LoadPreferences();

    Log(QStringLiteral("Loading Localization"));
    SetLanguage(mClientSession.Preferences()->StringSetting(QStringLiteral("Language")));

    // The date stamps read their separator and designators from it.
    Log(QStringLiteral("Binding the locale plug-in"));
    mLocalePlugin = std::make_unique<FXLocalePlugin>();

    Log(QStringLiteral("Pruning log file"));
    TrimLogFile();

    mMenuActions = std::make_unique<FXMenuActions>(
        mSession, *mRequests, *mAlerts, *mLocalization, mClientSession.UserDataFolder(), mVersion->Str(),
        [this] { Quit(); }, [this](const QString& code) { SetLanguage(code); });
    mRequests->Documents().Register(FXDocumentKind::AddressBook,
                                    [this](const QString& file) { OpenAddressBook(file); });

    Log(QStringLiteral("Loading Countries"));
    mClientSession.LoadCountries();

    mClientSession.LoadAnnotationTools();
    mClientSession.LoadAccounts();
    // The login workers ask for passwords and questions through the client's windows.
    FXPrompts::Install(mSession);

    mClientSession.LoadAddressBook(&mAccountRegistry);
    mClientSession.LoadUserFolders();
    Log(QStringLiteral("Norvane Notify Check"));
    FXClientSession::RunStep([this] { FXNotifier::CheckSetup(mClientSession, false); });

    FXActivation& activation = mRequests->Activation();
    activation.SetMainWindow(
        [this] {
            MainWindow().Show();
            FXActivation::BringForward(&MainWindow());
        },
        [this]() -> FXProgressMonitor* { return &MainWindow(); });
    mStartUpWindows =
        std::make_unique<FXStartUpWindows>([this] { mRequests->Activation().ShowMainWindow(); }, mSession);
    // The desktop has no badge on the program's icon: the main window's title shows the count.
    connect(this, &App::CountBadgeChanged, this,
            [this](const QString& badge) { MainWindow().ShowCountBadge(badge); });
    if (mRequests->ServeStartUp(arguments()) &&
        mClientSession.Preferences()->BooleanSetting(QStringLiteral("CheckForUpdates")))
        mMenuActions->Commands().CheckForUpdate(false);

    // Jobs printed to the fax printer go to the frontmost visible composer, else a new one. The
    // printer driver's version is the print system's answer, which may be slow to come.
    mFaxPrinterSpool =
        std::make_unique<FXFaxPrinterSpool>(mClientSession.TempFolder(), [](const QString& file) {
            FXWindow::Guard([&file] { FXAttachToComposerThread(file).DoWork(); });
        });
    mFaxPrinterSpool->Start();
    auto printerVersion = std::make_shared<QString>();
    FXWorker::Start(
        this, [printerVersion] { *printerVersion = platform::PrinterDriverInfo::Version(); },
        [this, printerVersion](std::exception_ptr failure) {
            FXWorker::Raise(failure);
            Log(*printerVersion);
        });
}

void App::Event_Close() {
    // The windows that close now leave no main window to show.
    mStartUpWindows.reset();
    // Work still running has nobody to report to any more; what it fetched is not needed for
    // the saves, which come first so that a slow server never costs the user's files.
    platform::WorkerThread::CancelAll();
    // No printed job opens a composer while the client closes. The spool's pass, cancelled with
    // the rest, is waited for only now, so that no other work gets a turn on its way out.
    mFaxPrinterSpool.reset();
    // The windows let go of their actions and timers, and the main window's work ends, before
    // the models they watch are saved.
    FXQuitWindows::CloseAll();
    // The closed windows go now, and their watching of the queues with them: the logouts below
    // empty the queues fax by fax, and a notice that nobody hears costs nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    mClientSession.SaveAll();

    Log(QStringLiteral("Cleaning up temp folder..."));
    mClientSession.CleanTempFolder();
    Log(QStringLiteral("Temp folder cleaned"));

    Log(QStringLiteral("Disconnecting accounts..."));
    FXClientSession::RunStep([this] { DisconnectAccounts(); });
    Log(QStringLiteral("Accounts disconnected"));

    // The pictures stay until the process ends; the sounds go first, then the cursors.
    FXSounds::Shared().Release();
    FXCursors::Shared().Release();

    Log(QStringLiteral("Norvane Client ") + mVersion->Str() + QStringLiteral(" Quit"));
    Log(kSeparatorLine);
}

FXBrowserWindow& App::MainWindow() {
    FXBrowserWindow& window = FXBrowserWindow::Instance(mSession);
    if (mMainWindow != &window) {
        mMainWindow = &window;
        window.SetBadgeReceiver([this](int count) { SetCountBadge(count); });
        window.SetAutomaticLoginsClaim([this] { return !mStartUpWindows || mStartUpWindows->ClaimLogins(); });
        window.SetPageSetupSource([this] { return PageSetup(); });
    }
    return window;
}

void App::DisconnectAccounts() {
    FXQuitLogouts::Run(mClientSession.Accounts(), kLogoutWaitAtQuit);
}

void App::OpenAddressBook(const QString& file) {
    FXSelectAddressBookAction::OpenAddressBook(file, qobject_cast<FXWindow*>(activeWindow()));
}

void App::AutoEmailSupport(const QString& message, const QString& details, const QString& trace) {
    mAutoSupportReport->StartFor(mClientSession.Accounts(),
                                 mMainWindow ? mMainWindow->SelectedAccount() : nullptr, message, details,
                                 trace);
}

bool App::Event_UnhandledException(const std::exception_ptr& error) {
    if (const auto alert = mUnhandledErrors.Handle(error))
        mAlerts->ShowErrorAlert(alert->message, alert->explanation);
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

void App::ShowAlert(const QString& message) {
    // Shown, not waited for: a login that changed a setting goes on while the user reads why.
    mAlerts->ShowMessage(false, message, {}, false);
}

void App::ShowNotice(const QString& message, const QString& explanation) {
    mAlerts->ShowErrorAlert(message, explanation);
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
    mMonitors.Changed(nullptr, FXChangeHints::PageSetup);
}

QString App::UserAgent() const {
    return PlatformIdentity::UserAgent(*mVersion);
}

QString App::XMailer() const {
    return PlatformIdentity::XMailer(*mVersion);
}
