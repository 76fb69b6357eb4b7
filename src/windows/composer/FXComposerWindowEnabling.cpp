#include "FXComposerAttachmentsController.h"
#include "FXComposerWindow.h"

#include "actions/FXAction.h"
#include "actions/FXApplicationActions.h"
#include "model/FXAccount.h"
#include "model/FXPreferences.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXToolbarButton.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

namespace {

bool ActionEnabled(FXAction* action) {
    return action && action->Enabled();
}

bool ActionEnabled(const std::unique_ptr<FXAction>& action) {
    return ActionEnabled(action.get());
}

void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

} // namespace

void FXComposerWindow::EnableControls() {
    // While the fax goes out the window takes no edits: its form, lists, attachments,
    // annotations and page tools wait, and only help and the send itself answer.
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
    ToolbarButton(QStringLiteral("ComposerSend"))->setEnabled(ActionEnabled(mSendAction));
    ToolbarButton(QStringLiteral("HelpButton"))->setEnabled(true);
    ToolbarButton(QStringLiteral("ComposerAnnotate"))->setEnabled(idle);
    mAttachments->EnableTools();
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

void FXComposerWindow::EnableBillingFields() {
    const bool enabled = mForm.sendMode != 2;
    for (int i = 0; i < 3; ++i) {
        mWidgets.BillingLabels[i]->setEnabled(enabled);
        mWidgets.BillingFields[i]->setEnabled(enabled);
    }
}

void FXComposerWindow::EnableCommentField() {
    const bool enabled = mForm.sendMode == 3 || mForm.sendMode == 2 || mWidgets.CoverPage->currentIndex() > 0;
    mWidgets.ComposerCommentsLabel->setEnabled(enabled);
    mWidgets.CommentsField->setEnabled(enabled);
    if (!enabled)
        mWidgets.CommentsField->setPlainText({});
}

void FXComposerWindow::EnableFaxEmailControls() {
    QLabel* priorityLabel = Label(QStringLiteral("ComposerPriorityLabel"));
    QLabel* coverPageLabel = Label(QStringLiteral("ComposerCoverPageLabel"));
    QLabel* faxLineLabel = Label(QStringLiteral("ComposerFaxLineLabel"));
    QLabel* phoneCardLabel = Label(QStringLiteral("ComposerPhoneCardLabel"));
    QLabel* scheduleLabel = Label(QStringLiteral("ComposerScheduleLabel"));
    const int row = mWidgets.SendModePopup->currentIndex();
    if (row == 1) {
        mForm.sendMode = 2;
        Preferences()->SetSetting(QStringLiteral("ComposerDefaultMode"), QStringLiteral("Email"));
        SetEnabled({priorityLabel, mWidgets.Priority, mWidgets.ComposerPrivate, coverPageLabel,
                    mWidgets.CoverPage, faxLineLabel, mWidgets.FaxLinePopup, phoneCardLabel,
                    mWidgets.PhoneCardField, scheduleLabel, mWidgets.ComposerSendNow,
                    mWidgets.ComposerSendLater},
                   false);
        mWidgets.ComposerSendNow->setChecked(true);
        mWidgets.ComposerSendLater->setChecked(false);
        return;
    }
    mForm.sendMode = row == 2 ? 3 : 1;
    Preferences()->SetSetting(QStringLiteral("ComposerDefaultMode"),
                              row == 2 ? QStringLiteral("FaxAndEmail") : QStringLiteral("Fax"));
    const std::shared_ptr<FXUser> user = mForm.account ? mForm.account->User() : nullptr;
    SetEnabled({priorityLabel, mWidgets.Priority}, true);
    mWidgets.ComposerPrivate->setEnabled(user && user->AllowPrivate());
    SetEnabled({coverPageLabel, mWidgets.CoverPage}, true);
    SetEnabled({faxLineLabel, mWidgets.FaxLinePopup}, user && user->AllowLineChange());
    SetEnabled({phoneCardLabel, mWidgets.PhoneCardField}, user && user->AllowPhoneCardChange());
    SetEnabled({scheduleLabel, mWidgets.ComposerSendNow, mWidgets.ComposerSendLater}, true);
}

void FXComposerWindow::EnableFineResolutionBox() {
    const bool enabled = mForm.sendMode != 2 && mWidgets.CoverPage->currentIndex() > 0;
    mWidgets.ComposerFineResolution->setEnabled(enabled);
    mWidgets.ComposerFineResolution->setChecked(
        enabled && Preferences()->BooleanSetting(QStringLiteral("ComposerFineCoverPageResolution")));
}

void FXComposerWindow::EnableScheduleFields() {
    QLabel* scheduleLabel = Label(QStringLiteral("ComposerScheduleLabel"));
    QLabel* timeLabel = Label(QStringLiteral("ComposerScheduledTimeLabel"));
    QLabel* dateLabel = Label(QStringLiteral("ComposerScheduledDateLabel"));
    if (mForm.sendMode == 2) {
        SetEnabled({scheduleLabel, mWidgets.ComposerSendNow, mWidgets.ComposerSendLater, timeLabel,
                    mWidgets.ScheduledTimeField, dateLabel, mWidgets.ScheduledDateField},
                   false);
        return;
    }
    SetEnabled({scheduleLabel, mWidgets.ComposerSendNow, mWidgets.ComposerSendLater}, true);
    SetEnabled({timeLabel, mWidgets.ScheduledTimeField, dateLabel, mWidgets.ScheduledDateField},
               mWidgets.ComposerSendLater->isChecked());
}

void FXComposerWindow::CoverPage_Change() {
    if (mPopulating)
        return;
    EnableFineResolutionBox();
    EnableCommentField();
    EnableControls();
    SetDocumentModified(true);
}

void FXComposerWindow::SendModePopup_Change() {
    if (mPopulating)
        return;
    EnableFaxEmailControls();
    EnableBillingFields();
    EnableFineResolutionBox();
    EnableCommentField();
    EnableScheduleFields();
    EnableControls();
}
