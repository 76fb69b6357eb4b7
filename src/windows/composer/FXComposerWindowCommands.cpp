#include "FXComposerAttachmentsController.h"
#include "FXComposerWindow.h"

#include "actions/FXAction.h"
#include "actions/FXApplicationActions.h"
#include "ui/chrome/FXToolbarButton.h"

void FXComposerWindow::ConnectCommands() {
    const struct {
        const char* button;
        void (FXComposerWindow::*entry)();
    } commands[] = {
        {"ComposerEdit", &FXComposerWindow::ComposerEdit_Action},
        {"ComposerDelete", &FXComposerWindow::ComposerDelete_Action},
        {"ComposerSend", &FXComposerWindow::ComposerSend_Action},
        {"ComposerAnnotate", &FXComposerWindow::ComposerAnnotate_Action},
    };
    for (const auto& command : commands)
        ConnectEntry(ToolbarButton(QLatin1String(command.button)), &FXToolbarButton::Action, command.entry);
    const std::pair<const char*, void (FXComposerAttachmentsController::*)()> attachmentCommands[] = {
        {"ComposerAddAttachment", &FXComposerAttachmentsController::ComposerAddAttachment_Action},
        {"ComposerDeleteAttachment", &FXComposerAttachmentsController::ComposerDeleteAttachment_Action},
    };
    for (const auto& [button, step] : attachmentCommands)
        connect(ToolbarButton(QLatin1String(button)), &FXToolbarButton::Action, this,
                [this, step = step] { Guard([&] { (mAttachments.get()->*step)(); }); });
    // The application's address book commands, which work on the composer in front.
    const std::pair<const char*, const char*> applicationCommands[] = {
        {"ComposerNewRecipient", "MenuNewContact"},
        {"ComposerNewGroup", "MenuNewGroup"},
    };
    for (const auto& [button, item] : applicationCommands)
        connect(ToolbarButton(QLatin1String(button)), &FXToolbarButton::Action, this, [item = item] {
            Guard([item] {
                if (FXAction* action = FXApplicationActions::Find(QLatin1String(item)))
                    action->Run();
            });
        });
}

// Each command only runs its action, which refuses a second run while the first is under way:
// a delete stays running until its server work has ended.
void FXComposerWindow::ComposerEdit_Action() {
    mEditAction->Run();
}

void FXComposerWindow::ComposerDelete_Action() {
    mDeleteAction->Run();
}

void FXComposerWindow::ComposerSend_Action() {
    // Without an installed send action the button stays disabled.
    if (mSendAction)
        mSendAction->Run();
}
