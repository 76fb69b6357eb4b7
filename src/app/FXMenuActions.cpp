/*
 * Connects the application's menu items to what they do and keeps their enabled state current. The
 * constructor trims the Tools menu, binds handlers by item name, creates the shared actions,
 * registers them for the toolbars and finally makes this object the menu bar's application target.
 * From then on a chosen item runs its bound handler, and Event_EnableMenuItems sets which items
 * can be chosen. The destructor withdraws the registered actions and the target, because both live
 * in process-wide places.
 */
#include "FXMenuActions.h"

#include "FXActivation.h"
#include "FXAlerts.h"
#include "FXClientRequests.h"
#include "actions/FXApplicationActions.h"
#include "actions/FXNewAddressBookAction.h"
#include "actions/FXNewContactAction.h"
#include "actions/FXNewGroupAction.h"
#include "actions/FXSelectAddressBookAction.h"
#include "base/AppServices.h"
#include "base/FXLocalization.h"
#include "platform/DesktopScripts.h"
#include "platform/SpecialFolders.h"
#include "platform/SpellChecker.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/dialogs/FXAboutWindow.h"
#include "ui/preferences/FXPreferencesWindow.h"
#include "ui/support/FXSupportEmailWindow.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

FXMenuActions::FXMenuActions(const FXSessionContext& session, FXClientRequests& requests, FXAlerts& alerts,
                             const FXLocalization& texts, const QString& userDataFolder,
                             const QString& version, std::function<void()> quit,
                             std::function<void(const QString&)> setLanguage)
    : mSession(session), mRequests(requests), mAlerts(alerts), mTexts(texts), mUserDataFolder(userDataFolder),
      mVersion(version), mQuit(std::move(quit)), mSetLanguage(std::move(setLanguage)) {
    // The preferences are reached through the Edit menu: the Tools menu loses its last item
    // ("Preferences...") and the separator before it, once, since the menu model outlives an
    // application object.
    if (FXMenuItem* tools = FXMenuBar::Instance()->Child(QStringLiteral("MenuTools"));
        tools && tools->Child(QStringLiteral("MenuOptions"))) {
        // Removing from the end keeps the remaining indexes valid: of six items, those at 5 and
        // then 4 go. The test for "MenuOptions" above makes a second construction skip this, so no
        // further items are lost.
        for (int i = 0; i < 2 && tools->Count() > 0; ++i)
            tools->Remove(tools->Count() - 1);
    }
    mMenuHandlers.Bind(QStringLiteral("MenuOpenLog"), [this] { return _MenuOpenLog_Action(); });
    mMenuHandlers.Bind(QStringLiteral("MenuAbout"), [this] { return _MenuAbout_Action(); });
    mMenuHandlers.Bind(QStringLiteral("MenuOpen"), [this] {
        // The parent is looked up when the item is chosen, not when it is bound. With no active
        // window it is null and the dialog has no parent.
        mRequests.Documents().ChooseAndOpen(QApplication::activeWindow());
        return true;
    });
    mCommands = std::make_unique<FXApplicationCommands>(platform::SpecialFolders::ApplicationFolder());
    mCommands->Bind(mMenuHandlers);
    mMenuHandlers.Bind(QStringLiteral("MenuQuit"), [this] {
        mQuit();
        return true;
    });
    mMenuHandlers.Bind(QStringLiteral("MenuBrowser"), [this] {
        mRequests.Activation().ShowMainWindow();
        return true;
    });
    // Window ▸ Inspector shows or hides the one inspector.
    mMenuHandlers.Bind(QStringLiteral("MenuInspector"), [this] { return _MenuInspector_Action(); });
    // Help ▸ Email Technical Support...
    mMenuHandlers.Bind(QStringLiteral("MenuEmailTechnicalSupport"),
                       [this] { return _MenuEmailTechnicalSupport_Action(); });

    AppServices::Log(QStringLiteral("Set up Actions"));
    // The actions must exist before the loop below calls MenuActions(), which hands out their
    // plain pointers. One created later would be registered and bound as null, and choosing its
    // item would crash.
    mNewAccountAction = std::make_unique<FXNewAccountAction>();
    mNewFaxAction = std::make_unique<FXNewFaxAction>();
    mNewContactAction = std::make_unique<FXNewContactAction>();
    mNewGroupAction = std::make_unique<FXNewGroupAction>();
    mNewAddressBookAction = std::make_unique<FXNewAddressBookAction>();
    mSelectAddressBookAction = std::make_unique<FXSelectAddressBookAction>();
    mImportDelimitedAction = std::make_unique<FXImportDelimitedAction>();
    mImportVersion4Action = std::make_unique<FXImportVersion4Action>();
    mNewFolderAction = std::make_unique<FXNewFolderAction>();
    // Each menu item runs its action, and the windows' toolbar buttons find the same action by
    // the item's name.
    for (const auto& [name, action] : MenuActions()) {
        // The registry gets a plain pointer while this object keeps ownership, which is why the
        // destructor has to clear the registry.
        FXApplicationActions::Register(name, action);
        // The pointer is copied into the handler, because the loop's list and its names are gone
        // by the time the item is chosen.
        mMenuHandlers.Bind(name, [action = action] {
            action->Run();
            return true;
        });
    }

    // Both preferences commands open the one preferences window.
    mMenuHandlers.Bind(QStringLiteral("MenuPreferences"), [this] { return _MenuPreferences_Action(); });
    mMenuHandlers.Bind(QStringLiteral("MenuOptions"), [this] { return _MenuOptions_Action(); });

    AppServices::Log(QStringLiteral("Set the menubar"));
    // Comes last, so that the menu bar finds a target whose handlers and actions are complete.
    FXMenuBar::Instance()->SetApplicationTarget(this);
}

// The body runs before the members are destroyed, so the registry and the menu bar let go of the
// actions and of this object while both still exist.
FXMenuActions::~FXMenuActions() {
    // What this object installed for the whole process goes with it, so that a later one (a
    // test's next application) starts as the first did.
    FXApplicationActions::Clear();
    FXMenuBar::Instance()->SetApplicationTarget(nullptr);
}

// Works from the present state on each call and remembers nothing. Items are looked up by name and
// skipped when the menu has none, so a trimmed menu does no harm. The actions decide for
// themselves whether they are enabled.
void FXMenuActions::Event_EnableMenuItems() {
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

// The one table behind binding, registration and enabling: an action added here gets all three,
// one left out gets none. The list is built anew on each call, and its pointers stay owned by the
// members.
QList<std::pair<QString, FXAction*>> FXMenuActions::MenuActions() const {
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

// Reports the item as handled on every path, also after a failure, since the user has by then been
// told in an alert.
bool FXMenuActions::_MenuOpenLog_Action() {
    const QString log = QDir(mUserDataFolder).filePath(QStringLiteral("Log.txt"));
    if (!QFileInfo::exists(log)) {
        mAlerts.ShowMessage(false, mTexts.LocalizedString(QStringLiteral("OpenLogFileNotFound")),
                            mTexts.LocalizedString(QStringLiteral("OpenLogFileNotFoundMessage")), true);
        return true;
    }
    // An empty result means success; otherwise it is a key into the language tables. A key without
    // a text is shown itself after "Opening log failed: ", so the alert is never blank.
    const QString failure = platform::DesktopScripts::OpenLogScript(log);
    if (!failure.isEmpty()) {
        const QString text = mTexts.LocalizedString(failure);
        mAlerts.ShowMessage(false, text.isEmpty() ? QStringLiteral("Opening log failed: ") + failure : text,
                            {}, true);
    }
    return true;
}

bool FXMenuActions::_MenuAbout_Action() {
    // The window deletes itself once closed; nothing else holds it.
    auto* about = new FXAboutWindow(mVersion);
    about->show();
    return true;
}

// Goes by the window's real visibility rather than a flag of its own, so the toggle stays right
// when the inspector was hidden some other way.
bool FXMenuActions::_MenuInspector_Action() {
    FXInspectorWindow* inspector = FXInspectorWindow::Instance(mSession);
    if (inspector->isVisible())
        inspector->Hide();
    else
        inspector->Show();
    return true;
}

bool FXMenuActions::_MenuEmailTechnicalSupport_Action() {
    // Opened at the first use and kept, so later calls do not search the folders again. The outer
    // test asks whether that was done, the inner one whether a dictionary was found; without one
    // the object is kept all the same, and the log gets its line once.
    if (!mSpelling) {
        mSpelling = platform::SpellChecker::Open(platform::SpellChecker::Folders(), QLocale::system().name());
        if (!*mSpelling)
            AppServices::Log(
                QStringLiteral("No spelling dictionary is installed: the support mail is not checked"));
    }
    FXSupportEmailWindow* window = FXSupportEmailWindow::Instance(mUserDataFolder, mVersion, *mSpelling);
    window->show();
    // show() alone leaves a window that is already open behind the others; raising and activating
    // bring it to the front.
    window->raise();
    window->activateWindow();
    return true;
}

// While a preferences window is open, choosing the command again brings that one forward instead
// of making a second. The language callback goes through this object, which must therefore outlive
// the window's use of it.
bool FXMenuActions::_MenuPreferences_Action() {
    // A window closed already, waiting to be deleted, is past showing: the next one loads the
    // settings afresh.
    if (!PreferencesWindow())
        mPreferencesWindow = new FXPreferencesWindow(
            mTexts.Languages(), [this](const QString& identifier) { mSetLanguage(identifier); });
    mPreferencesWindow->show();
    FXActivation::BringForward(mPreferencesWindow);
    return true;
}

// Null before the first window and again as soon as the current one is closed, even while its
// object still waits for deletion. Testing the pointer alone would bring back a window on its way
// out.
FXPreferencesWindow* FXMenuActions::PreferencesWindow() const {
    return mPreferencesWindow && !mPreferencesWindow->Closed() ? mPreferencesWindow.data() : nullptr;
}
