/*
 * Binds the window's menu commands by item name to the same actions and methods that the buttons
 * use. Checks on whether a command applies stay in RunIfEnabled and HoldOrRelease, so a handler
 * may be called at any time.
 */
#include "FXViewerWindow.h"

#include "actions/FXAction.h"
#include "base/ExceptionExtensions.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

FXMenuItem* FXViewerWindow::MenuEntry(const QString& name) const {
    return MenuBar() ? MenuBar()->Find(name) : nullptr;
}

void FXViewerWindow::AddMenuHandlers() {
    // Each answers true once it ran, so no other handler takes the command. Closing and the
    // contextual help are the base's own.
    const std::pair<const char*, std::unique_ptr<FXAction> FXViewerWindow::*> commands[] = {
        {"EditClear", &FXViewerWindow::mDeleteAction},    {"MenuAssign", &FXViewerWindow::mAssignAction},
        {"MenuForward", &FXViewerWindow::mForwardAction}, {"MenuReject", &FXViewerWindow::mRejectAction},
        {"MenuResend", &FXViewerWindow::mResendAction},
    };
    // The handler keeps a pointer to the member, not to the action, and reads it when the command
    // arrives. Binding can therefore come before the actions exist.
    for (const auto& [name, slot] : commands)
        MenuHandlers().Bind(QLatin1String(name), [this, slot = slot] {
            RunIfEnabled((this->*slot).get());
            return true;
        });
    MenuHandlers().Bind(QStringLiteral("MenuBlock"), [this] {
        try {
            RunIfEnabled(mBlockAction.get());
        } catch (...) {
            // The call takes no exception as an argument, so it has to stay inside the catch
            // block, where the current one can still be reached.
            ExceptionExtensions::CascadeAs(QStringLiteral("FXViewerWindow.MenuBlock"));
        }
        return true;
    });
    MenuHandlers().Bind(QStringLiteral("MenuHold"), [this] {
        HoldOrRelease();
        return true;
    });
    MenuHandlers().Bind(QStringLiteral("MenuPrint"), [this] {
        DoPrint();
        return true;
    });
    MenuHandlers().Bind(QStringLiteral("MenuSaveAs"), [this] {
        DoSave();
        return true;
    });
    MenuHandlers().Bind(QStringLiteral("MenuViewToolbar"), [this] {
        // SetToolbarVisible also updates this item's check mark.
        SetToolbarVisible(!ToolbarVisible());
        return true;
    });
}
