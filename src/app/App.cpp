#include "App.h"

#include "FXAutoSupportReport.h"
#include "FXFaxPrinterSpool.h"
#include "FXNotifier.h"
#include "FXPrintDriver.h"
#include "FXStartUpWindows.h"
#include "FXWindowOpener.h"
#include "actions/FXApplicationActions.h"
#include "actions/FXAttachToComposerThread.h"
#include "actions/FXDuplicateAction.h"
#include "actions/FXNewAddressBookAction.h"
#include "actions/FXNewContactAction.h"
#include "actions/FXNewGroupAction.h"
#include "actions/FXQuickFaxThread.h"
#include "actions/FXSelectAddressBookAction.h"
#include "base/FXWorker.h"
#include "base/PlatformIdentity.h"
#include "model/FXChangeHints.h"
#include "model/FXProtocolSettings.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/resources/FXCursors.h"
#include "model/resources/FXSounds.h"
#include "platform/DebugLog.h"
#include "platform/DesktopScripts.h"
#include "platform/PrinterDriverInfo.h"
#include "platform/SpecialFolders.h"
#include "platform/SpellChecker.h"
#include "platform/TerminationSignals.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "rpc/FXCommand.h"
#include "rpc/workers/FXQuitLogouts.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/dialogs/FXAboutWindow.h"
#include "ui/preferences/FXPreferencesWindow.h"
#include "ui/setup/FXPrompts.h"
#include "ui/support/FXSupportEmailWindow.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/composer/FXComposerWindow.h"
#include "windows/inspector/FXInspectorWindow.h"
// The composer's send command.
#include "actions/FXSendAction.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>

#include <algorithm>
#include <csignal>

namespace {

const QString kSeparatorLine = QString(58, QLatin1Char('-'));

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(false);
    setApplicationName(QStringLiteral("Norvane Client"));
    FXStyle::SetCurrent(&mStyle);
    FXToolbarButton::SetCaptionFont(SmallTextFont(), SmallTextSize());
    mVersion = std::make_shared<FXVersion>(FXVersion::ThisBuild());
    UpdateGMTOffset();
    mLog.SetFolder(UserDataFolder());
    mRequests = std::make_unique<FXClientRequests>(UserDataFolder(), mSession);
    FXWindowOpener::Install(mRequests->Documents(), mSession);
    // Documents from outside become attachments: a quick fax's in a composer of its own, an
    // opened document and a printed job in the frontmost composer.
    mRequests->SetQuickFaxReceiver(
        [this](const QStringList& files) { FXQuickFaxThread(files, UserDataFolder()).Run(); });
    mRequests->Documents().Register(FXDocumentKind::Other,
                                    [](const QString& file) { FXAttachToComposerThread(file).DoWork(); });
    mRequests->Documents().Register(FXDocumentKind::PrintJob,
                                    [](const QString& file) { FXPrintDriver::FileReceived(file); });
    mLocalization = std::make_unique<FXLocalization>(
        QDir(platform::SpecialFolders::ResourcesFolder()).filePath(QStringLiteral("DefaultStrings.txt")),
        QDir(platform::SpecialFolders::ApplicationFolder()).filePath(QStringLiteral("Languages")));
    AppServices::SetCurrent(this);
    AppServices::SetApplication(this);
    mSession.SetServices(&mSessionServices);
    mSession.SetAccounts(&mAccountRegistry);
    mSession.SetUserFolders(&mUserFolderRegistry);
    // Fax pages arrive in the temporary folder.
    mSession.SetTempFolder(TempFolder());
    FXSessionContext::Install(&mSession);
    platform::UiThread::Attach();
    // The page tools' cursors exist before any window opens.
    FXCursors::Shared().Make(platform::SpecialFolders::ResourcesFolder());
    FXSounds::Shared().Renew();
    connect(this, &QCoreApplication::aboutToQuit, [] { FXWindow::SetApplicationQuitting(true); });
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
    mAutoSupportReport = std::make_unique<FXAutoSupportReport>(UserDataFolder(), mVersion->Str());
    mUnhandledErrors.SetReportStarter(
        [this](const QString& message, const QString& explanation, const QString& trace) {
            platform::UiThread::Post(this, [=, this] { AutoEmailSupport(message, explanation, trace); });
        });
}

void App::Quit() {
    // The windows close for good now, and one with changes the user keeps may still say no.
    FXWindow::SetApplicationQuitting(true);
    // The composers ask first: a quit that one of them holds up leaves the other windows open.
    bool asking = false;
    for (FXWindow* window : FXWindow::Windows())
        if (qobject_cast<FXComposerWindow*>(window) && window->isVisible()) {
            window->close();
            asking = asking || window->isVisible();
        }
    // The inspector asks next, about the edits not applied.
    if (FXInspectorWindow* inspector = FXInspectorWindow::Existing();
        !asking && inspector && inspector->isVisible()) {
        inspector->close();
        asking = inspector->isVisible();
    }
    if (!asking)
        quit();
    // A window still open said no: the client goes on as before.
    const QList<FXWindow*> windows = FXWindow::Windows();
    if (std::any_of(windows.begin(), windows.end(), [](FXWindow* window) { return window->isVisible(); }))
        FXWindow::SetApplicationQuitting(false);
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
    FXComposerWindow::SetPaletteMaker({});
    FXComposerWindow::SetSendActionMaker({});
    FXComposerWindow::SetDuplicateActionMaker({});
    FXApplicationActions::Clear();
    FXSessionContext::Install(nullptr);
    // What this object installed for the whole process goes with it, so that a later one (a
    // test's next) starts as the first did.
    FXMenuBar::Instance()->SetApplicationTarget(nullptr);
    FXWindow::SetApplicationQuitting(false);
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
    mNoAnswerAlert = std::make_unique<QMessageBox>(QMessageBox::Warning, applicationName(),
                                                   LocalizedString(QStringLiteral("ClientNoAnswer")));
    QMessageBox* const alert = mNoAnswerAlert.get();
    alert->setInformativeText(LocalizedString(QStringLiteral("ClientNoAnswerMessage")));
    alert->addButton(LocalizedString(QStringLiteral("OKButton")), QMessageBox::AcceptRole);
    connect(alert, &QMessageBox::finished, this, [] { QCoreApplication::exit(0); });
    alert->show();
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
    SetLanguage(Preferences()->StringSetting(QStringLiteral("Language")));

    // The date stamps read their separator and designators from it.
    Log(QStringLiteral("Binding the locale plug-in"));
    mLocalePlugin = std::make_unique<FXLocalePlugin>();

    Log(QStringLiteral("Pruning log file"));
    TrimLogFile();

    SetUpMenusAndActions();

    Log(QStringLiteral("Loading Countries"));
    LoadCountries();

    mClientSession.LoadAnnotationTools();
    FXComposerWindow::SetPaletteMaker([this](FXComposerWindow& composer) {
        return new FXAnnotationPalette(composer, AnnotationTools(), *AnnotationToolsFile(), &composer);
    });
    // Each composer sends its fax through its own send action.
    FXComposerWindow::SetSendActionMaker(
        [this](FXComposerWindow& composer) { return std::make_unique<FXSendAction>(&composer, mSession); });
    FXComposerWindow::SetDuplicateActionMaker(
        [](FXComposerWindow& composer) { return std::make_unique<FXDuplicateAction>(&composer); });
    mClientSession.LoadAccounts();
    // The login workers ask for passwords and questions through the client's windows.
    FXPrompts::Install(mSession);

    mClientSession.LoadAddressBook(&mAccountRegistry);
    mClientSession.LoadUserFolders();
    Log(QStringLiteral("Norvane Notify Check"));
    FXClientSession::RunStep([] { FXNotifier::CheckSetup(false); });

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
        Preferences()->BooleanSetting(QStringLiteral("CheckForUpdates")))
        mCommands->CheckForUpdate(false);

    // Jobs printed to the fax printer go to the frontmost visible composer, else a new one. The
    // printer driver's version is the print system's answer, which may be slow to come.
    mFaxPrinterSpool = std::make_unique<FXFaxPrinterSpool>(TempFolder(), [](const QString& file) {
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
    QList<QPointer<FXWindow>> windows;
    for (FXWindow* window : FXWindow::Windows())
        windows << window;
    // Nobody is asked any more: a composer's changes go where the user finds them again.
    for (const QPointer<FXWindow>& window : std::as_const(windows))
        if (auto* composer = qobject_cast<FXComposerWindow*>(window.data()); composer && !composer->Closed())
            FXClientSession::RunStep([this, composer] { KeepComposedFax(*composer); });
    for (const QPointer<FXWindow>& window : std::as_const(windows)) {
        if (window)
            FXClientSession::RunStep([&window] { window->close(); });
    }
    FXClientSession::RunStep([] { FXBrowserWindow::Release(); });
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

void App::KeepComposedFax(FXComposerWindow& composer) {
    if (!composer.DocumentModified())
        return;
    if (!composer.Account())
        Log(QStringLiteral("A composed fax without an account is dropped at the quit"));
    else if (composer.SaveToPendingFaxes())
        Log(QStringLiteral("A composed fax is saved to the pending faxes at the quit"));
    else
        Log(QStringLiteral("A composed fax could not be saved at the quit"));
    composer.SetDocumentModified(false);
}

FXBrowserWindow& App::MainWindow() {
    FXBrowserWindow& window = FXBrowserWindow::Instance(mSession);
    if (mMainWindow != &window) {
        mMainWindow = &window;
        window.SetBadgeReceiver([this](int count) { SetCountBadge(count); });
        window.SetAutomaticLoginsClaim([this] { return !mStartUpWindows || mStartUpWindows->ClaimLogins(); });
    }
    return window;
}

void App::DisconnectAccounts() {
    FXQuitLogouts::Run(mClientSession.Accounts(), kLogoutWaitAtQuit);
}

void App::SetUpMenusAndActions() {
    // The preferences are reached through the Edit menu: the Tools menu loses its last item
    // ("Preferences...") and the separator before it, once, since the menu model outlives an
    // application object.
    if (FXMenuItem* tools = FXMenuBar::Instance()->Child(QStringLiteral("MenuTools"));
        tools && tools->Child(QStringLiteral("MenuOptions"))) {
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
    // Window ▸ Inspector shows or hides the one inspector.
    mMenuHandlers.Bind(QStringLiteral("MenuInspector"), [this] { return _MenuInspector_Action(); });
    // Help ▸ Email Technical Support...
    mMenuHandlers.Bind(QStringLiteral("MenuEmailTechnicalSupport"),
                       [this] { return _MenuEmailTechnicalSupport_Action(); });

    Log(QStringLiteral("Set up Actions"));
    mNewAccountAction = std::make_unique<FXNewAccountAction>(mSession);
    mNewFaxAction = std::make_unique<FXNewFaxAction>();
    mNewContactAction = std::make_unique<FXNewContactAction>();
    mNewGroupAction = std::make_unique<FXNewGroupAction>();
    mNewAddressBookAction = std::make_unique<FXNewAddressBookAction>();
    mSelectAddressBookAction = std::make_unique<FXSelectAddressBookAction>();
    mImportDelimitedAction = std::make_unique<FXImportDelimitedAction>();
    mImportVersion4Action = std::make_unique<FXImportVersion4Action>();
    mNewFolderAction = std::make_unique<FXNewFolderAction>(mSession);
    // Each menu item runs its action, and the windows' toolbar buttons find the same action by
    // the item's name.
    for (const auto& [name, action] : MenuActions()) {
        FXApplicationActions::Register(name, action);
        mMenuHandlers.Bind(name, [action = action] {
            action->Run();
            return true;
        });
    }
    mRequests->Documents().Register(FXDocumentKind::AddressBook,
                                    [this](const QString& file) { OpenAddressBook(file); });

    // Both preferences commands open the one preferences window.
    mMenuHandlers.Bind(QStringLiteral("MenuPreferences"), [this] { return _MenuPreferences_Action(); });
    mMenuHandlers.Bind(QStringLiteral("MenuOptions"), [this] { return _MenuOptions_Action(); });

    Log(QStringLiteral("Set the menubar"));
    FXMenuBar::Instance()->SetApplicationTarget(this);
}

void App::Event_EnableMenuItems() {
    if (mCommands)
        mCommands->EnableMenuItems();
    // Window ▸ Client reaches the main window from the others.
    if (FXMenuItem* item = FXMenuBar::Instance()->Find(QStringLiteral("MenuBrowser")))
        item->SetEnabled(!dynamic_cast<FXBrowserWindow*>(FXActivation::FrontWindow()));
    // The inspector is there for every window, also when nothing is selected.
    if (FXMenuItem* item = FXMenuBar::Instance()->Find(QStringLiteral("MenuInspector")))
        item->SetEnabled(true);
    for (const auto& [name, action] : MenuActions()) {
        if (FXMenuItem* item = FXMenuBar::Instance()->Find(name); item && action)
            item->SetEnabled(action->Enabled());
    }
}

QList<std::pair<QString, FXAction*>> App::MenuActions() const {
    return {
        {QStringLiteral("MenuNewAccount"), mNewAccountAction.get()},
        {QStringLiteral("MenuNewFax"), mNewFaxAction.get()},
        {QStringLiteral("MenuNewContact"), mNewContactAction.get()},
        {QStringLiteral("MenuNewGroup"), mNewGroupAction.get()},
        {QStringLiteral("MenuNewAddressBook"), mNewAddressBookAction.get()},
        {QStringLiteral("MenuSelectAddressBook"), mSelectAddressBookAction.get()},
        {QStringLiteral("MenuNewFolder"), mNewFolderAction.get()},
        {QStringLiteral("MenuImportDelimited"), mImportDelimitedAction.get()},
        {QStringLiteral("MenuImportVersion4"), mImportVersion4Action.get()},
    };
}

void App::OpenAddressBook(const QString& file) {
    FXSelectAddressBookAction::OpenAddressBook(file, qobject_cast<FXWindow*>(activeWindow()));
}

bool App::_MenuOpenLog_Action() {
    const QString log = QDir(UserDataFolder()).filePath(QStringLiteral("Log.txt"));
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
    auto* about = new FXAboutWindow(mVersion->Str());
    about->show();
    return true;
}

bool App::_MenuInspector_Action() {
    FXInspectorWindow* inspector = FXInspectorWindow::Instance();
    if (inspector->isVisible())
        inspector->Hide();
    else
        inspector->Show();
    return true;
}

bool App::_MenuEmailTechnicalSupport_Action() {
    if (!mSpelling) {
        mSpelling = platform::SpellChecker::Open(platform::SpellChecker::Folders(), QLocale::system().name());
        if (!*mSpelling)
            Log(QStringLiteral("No spelling dictionary is installed: the support mail is not checked"));
    }
    FXSupportEmailWindow* window =
        FXSupportEmailWindow::Instance(UserDataFolder(), mVersion->Str(), *mSpelling);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void App::AutoEmailSupport(const QString& message, const QString& details, const QString& trace) {
    std::shared_ptr<FXAccount> account;
    for (int i = 0; i < AccountCount() && !account; ++i)
        if (Account(i)->Online())
            account = Account(i);
    if (!account && mMainWindow)
        account = mMainWindow->SelectedAccount();
    if (!account && AccountCount() > 0)
        account = Account(0);
    const QString name = account ? account->User()->DisplayName() : QString();
    const QStringList lines{
        QStringLiteral("An unhandled error occurred."),
        message,
        details,
        QString(),
        QStringLiteral("Stack Trace: ") + trace,
        QString(),
        QStringLiteral("More details should be available in the attached logs."),
        QString(),
        QStringLiteral("User's email address: ") +
            (account ? account->User()->EmailAddress() : QStringLiteral("No Account Email Assress")),
        QStringLiteral("Server Name: ") + (account ? account->Server()->Name() : QString()),
        QStringLiteral("Server Version: ") + (account ? account->Server()->Version().Str() : QString()),
    };
    mAutoSupportReport->Start(name.isEmpty() ? QStringLiteral("No Account DisplayName set") : name,
                              FXProtocolSettings::SupportMailboxAddress(),
                              lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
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
    platform::UiThread::Call([&] {
        // The books list follows every switch of the book's file at once, so that a crash
        // afterwards still opens the file the user chose.
        if (hint == FXChangeHints::File && source && source == AddressBook().get())
            mClientSession.SaveAddressBooksList();
        mMonitors.Notify(source, hint);
    });
}

void App::NotifyApplication(FXObject* source, const QString& hint) {
    Changed(source, hint);
}

bool App::HearsApplicationNotices(const QString& hint) const {
    // What Changed does: the books list's save, and the monitors.
    return hint == FXChangeHints::File || !mMonitors.IsEmpty();
}

void App::ShowAlert(const QString& message) {
    // Shown, not waited for: a login that changed a setting goes on while the user reads why.
    ShowMessage(false, message, {}, false);
}

void App::ShowNotice(const QString& message, const QString& explanation) {
    ShowErrorAlert(message, explanation);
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

bool App::_MenuPreferences_Action() {
    // A window closed already, waiting to be deleted, is past showing: the next one loads the
    // settings afresh.
    if (!PreferencesWindow())
        mPreferencesWindow = new FXPreferencesWindow(
            Languages(), [this](const QString& identifier) { SetLanguage(identifier); });
    mPreferencesWindow->show();
    FXActivation::BringForward(mPreferencesWindow);
    return true;
}

FXPreferencesWindow* App::PreferencesWindow() const {
    return mPreferencesWindow && !mPreferencesWindow->Closed() ? mPreferencesWindow.data() : nullptr;
}
