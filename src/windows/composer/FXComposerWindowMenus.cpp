#include "FXComposerWindow.h"

#include "actions/FXAction.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/pageview/FXPicturePane.h"

void FXComposerWindow::AddMenuHandlers() {
    // Each answers true once it ran, so no other handler takes the command. Closing and the
    // contextual help are the base's own.
    const std::pair<const char*, bool (FXComposerWindow::*)()> commands[] = {
        {"MenuDuplicate", &FXComposerWindow::_MenuDuplicate_Action},
        {"MenuSave", &FXComposerWindow::_MenuSave_Action},
        {"MenuSaveAs", &FXComposerWindow::_MenuSaveAs_Action},
        {"MenuSend", &FXComposerWindow::_MenuSend_Action},
        {"MenuUndo", &FXComposerWindow::_MenuUndo_Action},
        {"MenuViewToolbar", &FXComposerWindow::_MenuViewToolbar_Action},
    };
    for (const auto& [name, handler] : commands)
        MenuHandlers().Bind(QLatin1String(name), [this, handler = handler] { return (this->*handler)(); });
}

void FXComposerWindow::EnableMenuItems() {
    const auto enable = [this](const char* name, bool enabled) {
        if (FXMenuItem* item = MenuEntry(QLatin1String(name)))
            item->SetEnabled(enabled);
    };
    enable("MenuDuplicate", mDuplicateAction && mDuplicateAction->Enabled());
    // A fax on its way to the server is not saved meanwhile. A document still turning into
    // pages is an edit, which Save waits for.
    enable("MenuSave", (DocumentModified() || mAttachments->Rendering()) && !mSending);
    enable("MenuSaveAs", !mSending);
    enable("MenuSend", !mSending && mSendAction && mSendAction->Enabled());
    enable("MenuUndo", mWidgets.ViewPane->HaveUndo());
}
