#include "FXBrowserWindow.h"

#include "actions/FXAction.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/listkit/FaxColumnArranger.h"
#include "windows/reports/FXReporterWindow.h"

#include <QApplication>

// The window's menu commands that run its actions: the item, the text under which a failure of
// the command joins the error's trail (none: it passes on untouched), then the actions it tries
// in order. The account settings share the edit action and are enabled for an account only.
const std::vector<FXBrowserWindow::MenuCommand>& FXBrowserWindow::MenuCommands() {
    static const std::vector<MenuCommand> commands = {
        {"EditClear", "FXBrowserWindow.EditClear", {&FXBrowserWindow::mDeleteAction}},
        {"MenuAccountSettings", "FXBrowserWindow.MenuAccountSettings", {&FXBrowserWindow::mEditAction}},
        {"MenuAssign", "FXBrowserWindow.MenuAssign", {&FXBrowserWindow::mAssignAction}},
        {"MenuBlock", "FXBrowserWindow.MenuBlock", {&FXBrowserWindow::mBlockAction}},
        {"MenuEditFax", "FXBrowserWindow.MenuEditFax", {&FXBrowserWindow::mEditAction}},
        {"MenuFileFax", "FXBrowserWindow.MenuFileFax", {&FXBrowserWindow::mFileAction}},
        {"MenuForward", "FXBrowserWindow.MenuForward", {&FXBrowserWindow::mForwardAction}},
        {"MenuHold",
         "FXBrowserWindow.MenuHold",
         {&FXBrowserWindow::mHoldAction, &FXBrowserWindow::mReleaseAction}},
        {"MenuLogin",
         "FXBrowserWindow.MenuLogin",
         {&FXBrowserWindow::mLoginAction, &FXBrowserWindow::mLogoutAction}},
        {"MenuRefresh", nullptr, {&FXBrowserWindow::mRefreshAction}},
        {"MenuReject", "FXBrowserWindow.MenuReject", {&FXBrowserWindow::mRejectAction}},
        {"MenuResend", "FXBrowserWindow.MenuResend", {&FXBrowserWindow::mResendAction}},
        // Enabled by the view action only, though it falls back on editing like the button.
        {"MenuViewFax",
         "FXBrowserWindow.MenuViewFax",
         {&FXBrowserWindow::mViewAction, &FXBrowserWindow::mEditAction}},
        // The address book's export and publication.
        {"MenuExport", "FXBrowserWindow.MenuExport", {&FXBrowserWindow::mExportAction}},
        {"MenuPublishAddressBook", nullptr, {&FXBrowserWindow::mPublishAddressBookAction}},
        // The address book's copies.
        {"MenuDuplicate", "FXBrowserWindow.MenuDuplicate", {&FXBrowserWindow::mDuplicateAction}},
    };
    return commands;
}

void FXBrowserWindow::AddMenuHandlers() {
    // A handler with a trail text adds it to a failure that passes through it.
    const auto bind = [this](const char* item, const char* errorText, std::function<bool()> handler) {
        if (!errorText) {
            MenuHandlers().Bind(QLatin1String(item), std::move(handler));
            return;
        }
        MenuHandlers().Bind(QLatin1String(item), [errorText, handler = std::move(handler)] {
            try {
                return handler();
            } catch (...) {
                ExceptionExtensions::CascadeAs(QLatin1String(errorText));
            }
        });
    };
    for (const MenuCommand& command : MenuCommands()) {
        const std::vector<ActionSlot> actions = command.actions;
        bind(command.item, command.errorText, [this, actions] {
            RunFirstEnabled(actions);
            return true;
        });
    }
    bind("MenuViewPreview", nullptr, [this] {
        TogglePreview();
        return true;
    });
    bind("MenuViewToolbar", "FXBrowserWindow.MenuViewToolbar", [this] {
        SetToolbarVisible(!ToolbarVisible());
        return true;
    });
    // The reports of the selected account's queues.
    bind("MenuIncomingFaxesReport", "FXBrowserWindow.MenuIncomingFaxesReport",
         [this] { return _MenuIncomingFaxesReport_Action(); });
    bind("MenuOutgoingFaxesReport", "FXBrowserWindow.MenuOutgoingFaxesReport",
         [this] { return _MenuOutgoingFaxesReport_Action(); });
    // No menu offers it: the arranger changes nothing outside its own window.
    bind("MenuColumnArranger", nullptr, [this] { return _MenuColumnArranger_Action(); });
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
    OpenReport(mSelectedAccount->IncomingQueue());
    return true;
}

bool FXBrowserWindow::_MenuOutgoingFaxesReport_Action() {
    OpenReport(mSelectedAccount->OutgoingQueue());
    return true;
}

// A further arranger on each use, beside the window; it passes the command on.
bool FXBrowserWindow::_MenuColumnArranger_Action() {
    auto* arranger = new FaxColumnArranger(this);
    const QRect frame = geometry();
    arranger->move(frame.left() + frame.width() + 4, frame.top());
    arranger->show();
    return false;
}

void FXBrowserWindow::OpenReport(const std::shared_ptr<FXFolder>& queue) {
    auto* report = new FXReporterWindow(queue, mSession, mPageSetup);
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->show();
    report->raise();
    report->activateWindow();
}
