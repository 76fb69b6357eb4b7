#pragma once

#include "FXApplicationCommands.h"
#include "actions/FXImportDelimitedAction.h"
#include "actions/FXImportVersion4Action.h"
#include "actions/FXNewAccountAction.h"
#include "actions/FXNewFaxAction.h"
#include "actions/FXNewFolderAction.h"
#include "ui/foundation/FXMenuHandlers.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class FXAlerts;
class FXClientRequests;
class FXLocalization;
class FXPreferencesWindow;
class FXSessionContext;

namespace platform {
class SpellChecker;
}

// The application's menu items, which the menu bar asks after the front window's: the
// commands that need no window, the application's nine actions by their menu items (the
// windows' toolbar buttons find the same actions), and their enabling. Made at the open event,
// it is the menu bar's application target until it goes.
class FXMenuActions : public FXMenuTarget {
public:
    // The client's texts and log live in these; quit and setLanguage are the application's.
    FXMenuActions(const FXSessionContext& session, FXClientRequests& requests, FXAlerts& alerts,
                  const FXLocalization& texts, const QString& userDataFolder, const QString& version,
                  std::function<void()> quit, std::function<void(const QString&)> setLanguage);
    ~FXMenuActions();

    FXMenuHandlers& MenuHandlers() override { return mMenuHandlers; }
    void Event_EnableMenuItems() override;

    // The update check, page setup, manual, address book, web and help commands.
    FXApplicationCommands& Commands() { return *mCommands; }
    FXNewAccountAction* NewAccountAction() const { return mNewAccountAction.get(); }
    // File ▸ New Fax and the main window's new fax button.
    FXNewFaxAction* NewFaxAction() const { return mNewFaxAction.get(); }
    // File ▸ New ▸ Folder.
    FXNewFolderAction* NewFolderAction() const { return mNewFolderAction.get(); }
    FXAction* NewContactAction() const { return mNewContactAction.get(); }
    FXAction* NewGroupAction() const { return mNewGroupAction.get(); }
    FXPreferencesWindow* PreferencesWindow() const;

    // Help ▸ Open Log...: shows "Log.txt" in the desktop's viewer for text files.
    bool _MenuOpenLog_Action();
    // Help ▸ About: a new about window each time, shown without waiting for it.
    bool _MenuAbout_Action();
    // Window ▸ Inspector: hides the inspector when it shows, else shows it for the front window.
    bool _MenuInspector_Action();
    // Help ▸ Email Technical Support...: shows the one support e-mail window, application-modal,
    // without waiting for it.
    bool _MenuEmailTechnicalSupport_Action();
    // Edit ▸ Preferences and Tools ▸ Preferences: the one preferences window, made on the first
    // command after the last one closed, with the languages and their switch; a command while
    // it is open brings it to the front with its edits.
    bool _MenuPreferences_Action();
    bool _MenuOptions_Action() { return _MenuPreferences_Action(); }

private:
    // The application's own actions by their menu items: each item runs its action and takes
    // its Enabled.
    QList<std::pair<QString, FXAction*>> MenuActions() const;

    const FXSessionContext& mSession;
    FXClientRequests& mRequests;
    FXAlerts& mAlerts;
    const FXLocalization& mTexts;
    QString mUserDataFolder;
    QString mVersion;
    std::function<void()> mQuit;
    std::function<void(const QString&)> mSetLanguage;
    FXMenuHandlers mMenuHandlers;
    std::unique_ptr<FXNewAccountAction> mNewAccountAction;
    std::unique_ptr<FXNewFaxAction> mNewFaxAction;
    std::unique_ptr<FXImportDelimitedAction> mImportDelimitedAction;
    std::unique_ptr<FXImportVersion4Action> mImportVersion4Action;
    std::unique_ptr<FXNewFolderAction> mNewFolderAction;
    // The address book commands, registered for the windows' buttons by their menu items.
    std::unique_ptr<FXAction> mNewContactAction;
    std::unique_ptr<FXAction> mNewGroupAction;
    std::unique_ptr<FXAction> mNewAddressBookAction;
    std::unique_ptr<FXAction> mSelectAddressBookAction;
    // The preferences window while it is open; none before the first command and once closed.
    QPointer<FXPreferencesWindow> mPreferencesWindow;
    // The support mail's spelling check, looked up at the first mail; none without a dictionary.
    std::optional<std::shared_ptr<const platform::SpellChecker>> mSpelling;
    // Last, so that an update check still running ends before the rest goes.
    std::unique_ptr<FXApplicationCommands> mCommands;
};
