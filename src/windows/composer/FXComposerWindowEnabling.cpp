#include "FXComposerWindow.h"

#include "actions/FXAction.h"
#include "actions/FXApplicationActions.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/chrome/FXToolbarButton.h"

#include <QTabWidget>

namespace {

bool ActionEnabled(FXAction* action) {
    return action && action->Enabled();
}

bool ActionEnabled(const std::unique_ptr<FXAction>& action) {
    return ActionEnabled(action.get());
}

} // namespace

void FXComposerWindow::EnableControls() {
    // While the fax goes out the window takes no edits: its form, lists, attachments,
    // annotations and page tools wait, and only help answers; the send under way is its own.
    const bool idle = !mSending;
    // The application's new contact and group commands, while the program has them, asked for
    // this window whichever is in front.
    const auto applicationEnabled = [this](const char* name) {
        FXAction* action = FXApplicationActions::Find(QLatin1String(name));
        return action && action->EnabledFor(this);
    };
    ToolbarButton(QStringLiteral("ComposerNewRecipient"))
        ->setEnabled(idle && applicationEnabled("MenuNewContact"));
    ToolbarButton(QStringLiteral("ComposerNewGroup"))->setEnabled(idle && applicationEnabled("MenuNewGroup"));
    ToolbarButton(QStringLiteral("ComposerEdit"))->setEnabled(idle && ActionEnabled(mEditAction));
    ToolbarButton(QStringLiteral("ComposerDelete"))->setEnabled(idle && ActionEnabled(mDeleteAction));
    ToolbarButton(QStringLiteral("ComposerAddAttachment"))->setEnabled(idle);
    ToolbarButton(QStringLiteral("ComposerSend"))->setEnabled(idle && ActionEnabled(mSendAction));
    ToolbarButton(QStringLiteral("HelpButton"))->setEnabled(true);
    ToolbarButton(QStringLiteral("ComposerAnnotate"))->setEnabled(idle);
    mAttachments->ViewEnableTools();
    // The containers, so that each control inside keeps its own state for afterwards.
    mWidgets.ComposerTabs->setEnabled(idle);
    mWidgets.ViewerToolbar->setEnabled(idle);
    if (mSending && mAnnotationPalette)
        mAnnotationPalette->close();
}

void FXComposerWindow::SetSending(bool sending) {
    mSending = sending;
    EnableControls();
}
