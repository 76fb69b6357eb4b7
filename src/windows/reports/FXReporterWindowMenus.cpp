#include "FXReporterWindow.h"

#include "actions/FXAction.h"
#include "base/ExceptionExtensions.h"

void FXReporterWindow::AddMenuHandlers() {
    // Each answers true once it ran, so no other handler takes the command. Closing and the
    // contextual help are the base's own.
    MenuHandlers().Bind(QStringLiteral("MenuExport"), [this] { return _MenuExport_Action(); });
    MenuHandlers().Bind(QStringLiteral("MenuPrint"), [this] { return _MenuPrint_Action(); });
    MenuHandlers().Bind(QStringLiteral("MenuViewToolbar"), [this] { return _MenuViewToolbar_Action(); });
}

bool FXReporterWindow::_MenuExport_Action() {
    try {
        mExportAction->Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXReporterWindow.MenuExport"));
    }
    return true;
}

bool FXReporterWindow::_MenuPrint_Action() {
    DoPrint();
    return true;
}

bool FXReporterWindow::_MenuViewToolbar_Action() {
    SetToolbarVisible(!ToolbarVisible());
    return true;
}
