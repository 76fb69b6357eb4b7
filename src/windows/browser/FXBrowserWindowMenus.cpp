#include "FXBrowserWindow.h"

#include "actions/FXAction.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "ui/chrome/FXMenuItem.h"
#include "windows/reports/FXReporterWindow.h"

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
    // The reports of the selected account's queues.
    MenuHandlers().Bind(QStringLiteral("MenuIncomingFaxesReport"),
                        [this] { return _MenuIncomingFaxesReport_Action(); });
    MenuHandlers().Bind(QStringLiteral("MenuOutgoingFaxesReport"),
                        [this] { return _MenuOutgoingFaxesReport_Action(); });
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
    // The reports of the selected account's queues, while it is online.
    const bool reports = mSelectedAccount && mSelectedAccount->Online();
    MenuItem(QStringLiteral("MenuIncomingFaxesReport"))->SetEnabled(reports);
    MenuItem(QStringLiteral("MenuOutgoingFaxesReport"))->SetEnabled(reports);
}

// A new report window on each command, deleted once it closed.
bool FXBrowserWindow::_MenuIncomingFaxesReport_Action() {
    try {
        OpenReport(mSelectedAccount->IncomingQueue());
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXBrowserWindow.MenuIncomingFaxesReport"));
    }
    return true;
}

bool FXBrowserWindow::_MenuOutgoingFaxesReport_Action() {
    try {
        OpenReport(mSelectedAccount->OutgoingQueue());
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXBrowserWindow.MenuOutgoingFaxesReport"));
    }
    return true;
}

void FXBrowserWindow::OpenReport(const std::shared_ptr<FXFolder>& queue) {
    auto* report = new FXReporterWindow(queue);
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->show();
    report->raise();
    report->activateWindow();
}
