/*
 * Builds the program's single menu tree and connects it to the windows that show it. Install gives
 * each window a view of the shared tree. Before entries are used, UpdateMenus enables those that
 * some target in reach of the window handles, and Dispatch later offers a chosen entry to the same
 * targets until one takes it. The entry's name joins all this: handlers, localized texts and Find
 * go by it. An application-wide event filter runs the update before a shortcut is matched.
 */
#include "FXMenuBar.h"

#include "FXMenu.h"
#include "FXMenuBarView.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "ui/foundation/FXMenuHandlers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// Both the names of the top menus and the first step of the paths by which AddEntry finds them.
const QString kFile = QStringLiteral("MenuFile");
const QString kEdit = QStringLiteral("MenuEdit");
const QString kView = QStringLiteral("MenuView");
const QString kActions = QStringLiteral("MenuActions");
const QString kTools = QStringLiteral("MenuTools");
const QString kWindow = QStringLiteral("MenuWindow");
const QString kHelp = QStringLiteral("MenuHelp");
const QString kNone;
// The property that GiveShortcutsToMenu sets.
const char* const kShortcutsToMenu = "nvShortcutsToMenu";

// The widget or one of its ancestors may carry the property, so marking a container covers the
// fields inside it. A widget without it reads as false.
bool ShortcutsGoToMenu(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(kShortcutsToMenu).toBool())
            return true;
    }
    return false;
}

// Asks Qt for the platform's own key bindings rather than comparing letters, so alternative keys
// for the same command count too.
bool IsEditingKey(const QKeyEvent& key) {
    for (const QKeySequence::StandardKey editing :
         {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::SelectAll})
        if (key.matches(editing))
            return true;
    return false;
}

// Visits a menu before its entries, at any depth; an entry without children ends the recursion
// with a count of 0.
void ForEachEntry(FXMenuItem* menu, const std::function<void(FXMenuItem*)>& fn) {
    for (int i = 0; i < menu->Count(); ++i) {
        FXMenuItem* item = menu->Item(i);
        fn(item);
        ForEachEntry(item, fn);
    }
}

} // namespace

FXMenuBar* FXMenuBar::Instance() {
    // Lives until the program ends; Qt's application object must exist first.
    static FXMenuBar* instance = new FXMenuBar;
    return instance;
}

FXMenuBar::FXMenuBar() : FXMenuItem(QStringLiteral("FXMenuBar")) {
    try {
        // The order also settles shared keys, through mShortcutsInUse. MenuFile runs before
        // MenuActions, so MenuDuplicate keeps Cmd+D and MenuHold, which names it as well, is added
        // without a shortcut.
        MenuFile();
        MenuEdit();
        MenuView();
        MenuActions();
        MenuTools();
        MenuWindow();
        MenuHelp();
        // From here on the filter sees the events of the application's widgets, so it comes after
        // the tree is complete.
        qApp->installEventFilter(this);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXMenuBar.Constructor"));
    }
}

void FXMenuBar::AddMenu(const QString& name, const QString& caption, bool autoEnable) {
    auto* menu = new FXMenu(name);
    menu->SetAutoEnable(autoEnable);
    menu->SetCaption(caption);
    Append(menu);
}

// Adds an entry under the menu that path leads to, step by step from the bar. Each step must name
// an entry added before, as its result is used unchecked. An entry's name is also its key for
// handlers and localized text, so renaming it here means renaming it there.
FXMenuItem* FXMenuBar::AddEntry(const QStringList& path, const QString& name, const QString& caption,
                                const QString& shortcut, bool autoEnable, bool submenu, Role role) {
    FXMenuItem* parent = this;
    for (const QString& step : path)
        parent = parent->Child(step);
    // A submenu has to be an FXMenu: localization descends only into that type.
    FXMenuItem* item = submenu ? new FXMenu(name) : new FXMenuItem(name);
    item->SetAutoEnable(autoEnable);
    item->SetCaption(caption);
    item->SetMenuRole(role);
    // One key cannot fire two entries: the first entry in the table that names it keeps it.
    if (!shortcut.isEmpty() && !mShortcutsInUse.contains(shortcut)) {
        mShortcutsInUse.insert(shortcut);
        item->SetShortcut(shortcut);
    }
    parent->Append(item);
    return item;
}

void FXMenuBar::MenuFile() {
    AddMenu(kFile, QStringLiteral("File"), false);
    const QStringList file{kFile};
    const QStringList newMenu{kFile, QStringLiteral("MenuNew")};
    const QStringList import{kFile, QStringLiteral("MenuImport")};
    AddEntry(file, QStringLiteral("MenuNewFax"), QStringLiteral("New Fax..."), QStringLiteral("Cmd+N"), true);
    // Comes before the entries of newMenu, whose path {MenuFile, MenuNew} leads through it.
    // MenuImport below is in the same position for the import path.
    AddEntry(file, QStringLiteral("MenuNew"), QStringLiteral("New"), kNone, true, true);
    AddEntry(newMenu, QStringLiteral("MenuNewAccount"), QStringLiteral("Account..."),
             QStringLiteral("Cmd+Shift+A"), true);
    AddEntry(newMenu, QStringLiteral("UntitledMenu15"), QStringLiteral("-"), kNone, true);
    AddEntry(newMenu, QStringLiteral("MenuNewContact"), QStringLiteral("Contact..."),
             QStringLiteral("Cmd+Shift+N"), true);
    AddEntry(newMenu, QStringLiteral("MenuNewGroup"), QStringLiteral("Group..."),
             QStringLiteral("Cmd+Shift+G"), true);
    AddEntry(newMenu, QStringLiteral("MenuNewAddressBook"), QStringLiteral("Address Book..."), kNone, true);
    AddEntry(newMenu, QStringLiteral("UntitledMenu14"), QStringLiteral("-"), kNone, true);
    AddEntry(newMenu, QStringLiteral("MenuNewFolder"), QStringLiteral("Folder..."),
             QStringLiteral("Cmd+Shift+F"), true);
    AddEntry(file, QStringLiteral("MenuDuplicate"), QStringLiteral("Duplicate"), QStringLiteral("Cmd+D"),
             true);
    AddEntry(file, QStringLiteral("MenuOpen"), QStringLiteral("Open..."), QStringLiteral("Cmd+O"), true);
    AddEntry(file, QStringLiteral("MenuClose"), QStringLiteral("Close"), QStringLiteral("Cmd+W"), true);
    AddEntry(file, QStringLiteral("UntitledMenu13"), QStringLiteral("-"), kNone, true);
    AddEntry(file, QStringLiteral("MenuSave"), QStringLiteral("Save as Pending Fax"), QStringLiteral("Cmd+S"),
             true);
    AddEntry(file, QStringLiteral("MenuSaveAs"), QStringLiteral("Save As..."), QStringLiteral("Cmd+Shift+S"),
             true);
    AddEntry(file, QStringLiteral("UntitledMenu12"), QStringLiteral("-"), kNone, true);
    AddEntry(file, QStringLiteral("MenuImport"), QStringLiteral("Import"), kNone, true, true);
    AddEntry(import, QStringLiteral("MenuImportVersion4"), QStringLiteral("Version 4..."), kNone, true);
    AddEntry(import, QStringLiteral("MenuImportDelimited"), QStringLiteral("Delimited File..."), kNone, true);
    AddEntry(import, QStringLiteral("MenuImportLDAP"), QStringLiteral("LDAP..."), kNone, true);
    AddEntry(file, QStringLiteral("MenuExport"), QStringLiteral("Export..."), kNone, true);
    AddEntry(file, QStringLiteral("UntitledMenu11"), QStringLiteral("-"), kNone, true);
    AddEntry(file, QStringLiteral("MenuPageSetup"), QStringLiteral("Page Setup..."),
             QStringLiteral("Cmd+Shift+P"), true);
    AddEntry(file, QStringLiteral("MenuPrint"), QStringLiteral("Print..."), QStringLiteral("Cmd+P"), true);
    AddEntry(file, QStringLiteral("UntitledMenu10"), QStringLiteral("-"), kNone, true);
    AddEntry(file, QStringLiteral("MenuQuit"), QStringLiteral("Quit"), QStringLiteral("Cmd+Q"), true, false,
             Role::QuitItem);
}

void FXMenuBar::MenuEdit() {
    AddMenu(kEdit, QStringLiteral("Edit"), false);
    const QStringList edit{kEdit};
    AddEntry(edit, QStringLiteral("MenuUndo"), QStringLiteral("Undo"), QStringLiteral("Cmd+Z"), true);
    AddEntry(edit, QStringLiteral("UntitledMenu9"), QStringLiteral("-"), kNone, false);
    AddEntry(edit, QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Cmd+X"), true);
    AddEntry(edit, QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Cmd+C"), true);
    AddEntry(edit, QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Cmd+V"), true);
    AddEntry(edit, QStringLiteral("EditClear"), QStringLiteral("Clear"), kNone, true);
    AddEntry(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Select All"), QStringLiteral("Cmd+A"),
             true);
    AddEntry(edit, QStringLiteral("UntitledMenu8"), QStringLiteral("-"), kNone, false);
    // MenuOptions in the Tools menu starts with the same caption, but its different name gives it
    // a handler and a localized text of its own.
    AddEntry(edit, QStringLiteral("MenuPreferences"), QStringLiteral("Preferences..."),
             QStringLiteral("Cmd+,"), true, false, Role::ApplicationItem);
}

void FXMenuBar::MenuView() {
    AddMenu(kView, QStringLiteral("View"), true);
    const QStringList view{kView};
    AddEntry(view, QStringLiteral("MenuViewToolbar"), QStringLiteral("Toolbar"), QStringLiteral("Cmd+1"),
             true);
    AddEntry(view, QStringLiteral("MenuViewFolderList"), QStringLiteral("Folder List"),
             QStringLiteral("Cmd+2"), true);
    AddEntry(view, QStringLiteral("MenuViewPreview"), QStringLiteral("Preview"), QStringLiteral("Cmd+3"),
             true);
    AddEntry(view, QStringLiteral("MenuViewStatusBar"), QStringLiteral("Status Bar"), QStringLiteral("Cmd+4"),
             true);
}

void FXMenuBar::MenuActions() {
    AddMenu(kActions, QStringLiteral("Actions"), true);
    const QStringList actions{kActions};
    // With autoEnable false, UpdateMenus disables the entry at every update even when a target
    // handles it; it is enabled only if a target then does so in Event_EnableMenuItems.
    AddEntry(actions, QStringLiteral("MenuLogin"), QStringLiteral("Login"), QStringLiteral("Cmd+K"), false);
    AddEntry(actions, QStringLiteral("MenuRefresh"), QStringLiteral("Refresh"), QStringLiteral("Cmd+R"),
             false);
    AddEntry(actions, QStringLiteral("MenuPublishAddressBook"), QStringLiteral("Publish Address Book"), kNone,
             false);
    AddEntry(actions, QStringLiteral("UntitledMenu7"), QStringLiteral("-"), kNone, true);
    AddEntry(actions, QStringLiteral("MenuAssign"), QStringLiteral("Assign..."), QStringLiteral("Cmd+M"),
             true);
    AddEntry(actions, QStringLiteral("MenuFileFax"), QStringLiteral("File..."), kNone, true);
    AddEntry(actions, QStringLiteral("MenuViewFax"), QStringLiteral("View..."), kNone, true);
    AddEntry(actions, QStringLiteral("MenuEditFax"), QStringLiteral("Edit..."), kNone, true);
    AddEntry(actions, QStringLiteral("UntitledMenu6"), QStringLiteral("-"), kNone, true);
    AddEntry(actions, QStringLiteral("MenuHold"), QStringLiteral("Hold"), QStringLiteral("Cmd+D"), true);
    AddEntry(actions, QStringLiteral("MenuReject"), QStringLiteral("Reject..."), QStringLiteral("Cmd+T"),
             true);
    AddEntry(actions, QStringLiteral("MenuBlock"), QStringLiteral("Block Faxes From"),
             QStringLiteral("Cmd+J"), true);
    AddEntry(actions, QStringLiteral("UntitledMenu5"), QStringLiteral("-"), kNone, true);
    AddEntry(actions, QStringLiteral("MenuSend"), QStringLiteral("Send"), QStringLiteral("Cmd+E"), true);
    AddEntry(actions, QStringLiteral("MenuResend"), QStringLiteral("Resend"), kNone, true);
    AddEntry(actions, QStringLiteral("MenuForward"), QStringLiteral("Forward..."), QStringLiteral("Cmd+F"),
             true);
}

void FXMenuBar::MenuTools() {
    AddMenu(kTools, QStringLiteral("Tools"), true);
    const QStringList tools{kTools};
    AddEntry(tools, QStringLiteral("MenuAccountSettings"), QStringLiteral("Account Settings..."), kNone,
             true);
    AddEntry(tools, QStringLiteral("UntitledMenu4"), QStringLiteral("-"), kNone, true);
    AddEntry(tools, QStringLiteral("MenuSelectAddressBook"), QStringLiteral("Select Address Book..."),
             QStringLiteral("Cmd+B"), true);
    AddEntry(tools, QStringLiteral("MenuSystemAddressBook"), QStringLiteral("System Address Book"),
             QStringLiteral("Cmd+Shift+B"), false);
    AddEntry(tools, QStringLiteral("UntitledMenu3"), QStringLiteral("-"), kNone, true);
    // As with MenuLogin, a handler alone does not enable the two reports; a target has to do it at
    // each update.
    AddEntry(tools, QStringLiteral("MenuIncomingFaxesReport"), QStringLiteral("Incoming Faxes Report..."),
             kNone, false);
    AddEntry(tools, QStringLiteral("MenuOutgoingFaxesReport"), QStringLiteral("Outgoing Faxes Report..."),
             kNone, false);
    AddEntry(tools, QStringLiteral("UntitledMenu2"), QStringLiteral("-"), kNone, true);
    AddEntry(tools, QStringLiteral("MenuOptions"), QStringLiteral("Preferences..."), kNone, true, false,
             Role::PreferencesItem);
}

void FXMenuBar::MenuWindow() {
    AddMenu(kWindow, QStringLiteral("Window"), true);
    const QStringList window{kWindow};
    AddEntry(window, QStringLiteral("MenuBrowser"), QStringLiteral("Client"), QStringLiteral("Cmd+L"), true);
    AddEntry(window, QStringLiteral("MenuInspector"), QStringLiteral("Properties"), QStringLiteral("Cmd+I"),
             true);
}

void FXMenuBar::MenuHelp() {
    AddMenu(kHelp, QStringLiteral("Help"), false);
    const QStringList help{kHelp};
    AddEntry(help, QStringLiteral("MenuUserManual"), QStringLiteral("Norvane Client User Manual"), kNone,
             true);
    AddEntry(help, QStringLiteral("MenuContextualHelp"), QStringLiteral("Contextual Help"),
             QStringLiteral("Cmd+?"), true);
    AddEntry(help, QStringLiteral("UntitledMenu1"), QStringLiteral("-"), kNone, true);
    AddEntry(help, QStringLiteral("MenuGoToHomePage"), QStringLiteral("Norvane Fax Home Page"), kNone, true);
    AddEntry(help, QStringLiteral("MenuGoToDownloadPage"), QStringLiteral("Norvane Fax Download Page"), kNone,
             true);
    AddEntry(help, QStringLiteral("MenuFAQ"), QStringLiteral("Norvane Fax FAQ"), kNone, true);
    AddEntry(help, QStringLiteral("UntitledMenu0"), QStringLiteral("-"), kNone, true);
    AddEntry(help, QStringLiteral("MenuEmailTechnicalSupport"), QStringLiteral("Email Technical Support..."),
             kNone, true);
    AddEntry(help, QStringLiteral("MenuCheckForUpdate"), QStringLiteral("Check for Update..."), kNone, true);
    AddEntry(help, QStringLiteral("MenuOpenLog"), QStringLiteral("Open Log..."), kNone, true);
    AddEntry(help, QStringLiteral("UntitledItem"), QStringLiteral("-"), kNone, true);
    AddEntry(help, QStringLiteral("MenuAbout"), QStringLiteral("About Norvane Client..."), kNone, true, false,
             Role::ApplicationItem);
}

// Replaces the captions given in the table by the texts under the entries' names.
void FXMenuBar::LocalizeMenus() {
    try {
        for (int i = 0; i < Count(); ++i) {
            FXMenuItem* menu = Item(i);
            // The bar sets the top captions itself, since FXMenu::Localize leaves a menu's own
            // caption to its parent.
            if (!menu->Name().isEmpty())
                menu->SetCaption(AppServices::LocalizedString(menu->Name()));
            if (auto* localizable = qobject_cast<FXMenu*>(menu))
                localizable->Localize();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXMenuBar::GiveShortcutsToMenu(QWidget* widget) {
    // Kept as a property of the widget, the mark needs no list here and ends with the widget.
    widget->setProperty(kShortcutsToMenu, true);
}

// Returns the first entry of that name, depth first, be it a menu or a plain entry, or null when
// there is none. The walk itself cannot be stopped, so later matches are passed over.
FXMenuItem* FXMenuBar::Find(const QString& name) const {
    FXMenuItem* found = nullptr;
    // The walk takes a non-const menu; this callback only reads the entries.
    ForEachEntry(const_cast<FXMenuBar*>(this), [&](FXMenuItem* item) {
        if (!found && item->Name() == name)
            found = item;
    });
    return found;
}

QMenuBar* FXMenuBar::Install(QMainWindow* window) {
    // A second call for the same window returns the bar it already has, so installing twice does
    // no harm.
    if (FXMenuBarView* view = mViews.value(window))
        return view->Bar();
    auto* view = new FXMenuBarView(this, window);
    mViews.insert(window, view);
    // The view goes with its window, whether or not the window uninstalls it.
    connect(view, &QObject::destroyed, this, [this, window] { mViews.remove(window); });
    return view->Bar();
}

// The view leaves the map before it is deleted, so the removal on its destroyed signal finds
// nothing left to do. For a window without a view this deletes null, which has no effect.
void FXMenuBar::Uninstall(QMainWindow* window) {
    delete mViews.take(window);
}

bool FXMenuBar::IsInstalled(const QWidget* window) const {
    return mViews.contains(window);
}

// Lists who may answer a menu command, nearest first: the focus widget, its ancestors, the window,
// then the application target. With the focus in an FXEditField, the field therefore gets EditCopy
// before its window does. Dispatch relies on this order.
QList<FXMenuTarget*> FXMenuBar::TargetsInReach(QWidget* window) const {
    QList<FXMenuTarget*> targets;
    QWidget* focus = QApplication::focusWidget();
    // A focus in another window is ignored, so its fields cannot answer commands meant for this
    // one.
    if (focus && focus->window() == window) {
        // Stops short of the window, which is added once below, whether or not it holds the focus.
        for (QWidget* holder = focus; holder && holder != window; holder = holder->parentWidget())
            if (auto* target = dynamic_cast<FXMenuTarget*>(holder))
                targets.append(target);
    }
    // A null window gives null here too, leaving the application target, if set, as the only one.
    if (auto* target = dynamic_cast<FXMenuTarget*>(window))
        targets.append(target);
    if (mApplicationTarget)
        targets.append(mApplicationTarget);
    return targets;
}

// Works in two passes: first the default state of each entry, then the targets' own adjustments.
// The other order would overwrite what the targets set.
void FXMenuBar::UpdateMenus(QWidget* window) {
    try {
        const QList<FXMenuTarget*> targets = TargetsInReach(window);
        ForEachEntry(this, [&](FXMenuItem* item) {
            // The enabled state of menus and submenus is left alone, as are separators; only
            // entries that can be dispatched are judged.
            if (item->IsMenu() || item->IsSeparator())
                return;
            bool reach = false;
            for (FXMenuTarget* target : targets)
                reach = reach || target->MenuHandlers().Has(item->Name());
            // Sets the state both ways, so an entry whose handler went out of reach, for example
            // as the focus moved, is disabled again.
            item->SetEnabled(item->AutoEnable() && reach);
        });
        // Called from the nearest target outwards: when two of them set the same entry, the outer
        // one has the last word.
        for (FXMenuTarget* target : targets)
            target->Event_EnableMenuItems();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Returns true once a target has taken the command, false when the entry is null or disabled or
// nobody took it.
bool FXMenuBar::Dispatch(FXMenuItem* item, QWidget* window) {
    try {
        // Goes by the state the last UpdateMenus left, so that has to run for this window first.
        if (!item || !item->Enabled())
            return false;
        // A handler that returns false passes the command on to the next target outwards; true
        // ends the search.
        for (FXMenuTarget* target : TargetsInReach(window))
            if (target->MenuHandlers().Run(item->Name()))
                return true;
        return false;
    } catch (...) {
        // Passes the entry's name along with the exception, or an empty string for a null entry.
        ExceptionExtensions::Cascade({item ? item->Name() : QString()});
    }
}

bool FXMenuBar::eventFilter(QObject* watched, QEvent* event) {
    // Qt asks the focus widget about a key before it matches shortcuts: bring the entries of
    // that window up to date first, so that a disabled entry's shortcut never fires.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        FXMenuBarView* view = mViews.value(window);
        // Keys without the modifier, such as plain typing, skip the update, and so do windows that
        // have no menu bar installed. Qt's ControlModifier is the Command key on macOS and Ctrl
        // elsewhere.
        if (key->modifiers().testFlag(Qt::ControlModifier) && view) {
            // Has to precede HasEnabledShortcut below, which otherwise would judge by the state of
            // an earlier focus or selection.
            UpdateMenus(window);
            // Kept from the field, the key is left to the shortcuts, which reach the entry.
            if (ShortcutsGoToMenu(widget) && !IsEditingKey(*key) &&
                view->HasEnabledShortcut(QKeySequence(key->keyCombination())))
                return true;
        }
    }
    // Editing keys end up here even in a marked widget, so Ctrl+C in a field still reaches the
    // field; so does a key that no enabled entry uses.
    return FXMenuItem::eventFilter(watched, event);
}
