#include "FXBrowserWindow.h"

#include "actions/FXAction.h"
#include "model/FXAccount.h"
#include "ui/chrome/FXMenuItem.h"

#include <QApplication>

// The window's menu commands that run its actions: the item, then the actions it tries in
// order. The account settings share the edit action and are enabled for an account only.
const std::vector<FXBrowserWindow::MenuCommand>& FXBrowserWindow::MenuCommands() {
    static const std::vector<MenuCommand> commands = {
        {"EditClear", {&FXBrowserWindow::mDeleteAction}},
        {"MenuAccountSettings", {&FXBrowserWindow::mEditAction}},
        {"MenuAssign", {&FXBrowserWindow::mAssignAction}},
        {"MenuBlock", {&FXBrowserWindow::mBlockAction}},
        {"MenuEditFax", {&FXBrowserWindow::mEditAction}},
        {"MenuFileFax", {&FXBrowserWindow::mFileAction}},
        {"MenuForward", {&FXBrowserWindow::mForwardAction}},
        {"MenuHold", {&FXBrowserWindow::mHoldAction, &FXBrowserWindow::mReleaseAction}},
        {"MenuLogin", {&FXBrowserWindow::mLoginAction, &FXBrowserWindow::mLogoutAction}},
        {"MenuRefresh", {&FXBrowserWindow::mRefreshAction}},
        {"MenuReject", {&FXBrowserWindow::mRejectAction}},
        {"MenuResend", {&FXBrowserWindow::mResendAction}},
        // Enabled by the view action only, though it falls back on editing like the button.
        {"MenuViewFax", {&FXBrowserWindow::mViewAction, &FXBrowserWindow::mEditAction}},
        // The address book's export and publication.
        {"MenuExport", {&FXBrowserWindow::mExportAction}},
        {"MenuPublishAddressBook", {&FXBrowserWindow::mPublishAddressBookAction}},
        // The address book's copies.
        {"MenuDuplicate", {&FXBrowserWindow::mDuplicateAction}},
    };
    return commands;
}

void FXBrowserWindow::AddMenuHandlers() {
    for (const MenuCommand& command : MenuCommands()) {
        const std::vector<ActionSlot> actions = command.actions;
        MenuHandlers().Bind(QLatin1String(command.item), [this, actions] {
            RunFirstEnabled(actions);
            return true;
        });
    }
    MenuHandlers().Bind(QStringLiteral("MenuViewPreview"), [this] {
        TogglePreview();
        return true;
    });
    MenuHandlers().Bind(QStringLiteral("MenuViewToolbar"), [this] {
        SetToolbarVisible(!ToolbarVisible());
        return true;
    });
}

void FXBrowserWindow::EnableMenuItems() {
    // Closed at quit: the window holds no actions any more.
    if (!mLoginAction)
        return;
    // A focused control that answers a command itself (the filter field's Clear) keeps it.
    auto* focused = dynamic_cast<FXMenuTarget*>(QApplication::focusWidget());
    for (const MenuCommand& command : MenuCommands()) {
        const QString name = QLatin1String(command.item);
        if (focused && focused->MenuHandlers().Has(name))
            continue;
        bool enabled = false;
        if (name == QStringLiteral("MenuAccountSettings"))
            enabled = std::dynamic_pointer_cast<FXAccount>(mSelectedFolder) && mEditAction->Enabled();
        else if (name == QStringLiteral("MenuViewFax"))
            enabled = mViewAction->Enabled();
        else
            for (const ActionSlot slot : command.actions)
                enabled = enabled || (this->*slot)->Enabled();
        MenuItem(name)->SetEnabled(enabled);
    }
}
