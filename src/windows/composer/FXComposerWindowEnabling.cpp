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
    ViewEnableTools();
    // The containers, so that each control inside keeps its own state for afterwards.
    mTabs->setEnabled(idle);
    mViewerToolbar->setEnabled(idle);
    if (mSending && mAnnotationPalette)
        mAnnotationPalette->close();
}

void FXComposerWindow::SetSending(bool sending) {
    mSending = sending;
    EnableControls();
}

void FXComposerWindow::EnableBillingFields() {
    const bool enabled = mSendMode != 2;
    for (int i = 0; i < 3; ++i) {
        mBillingLabels[i]->setEnabled(enabled);
        mBillingFields[i]->setEnabled(enabled);
    }
}

void FXComposerWindow::EnableCommentField() {
    const bool enabled = mSendMode == 3 || mSendMode == 2 || mCoverPage->currentIndex() > 0;
    mCommentsLabel->setEnabled(enabled);
    mCommentsField->setEnabled(enabled);
    if (!enabled)
        mCommentsField->setPlainText({});
}

void FXComposerWindow::EnableFaxEmailControls() {
    QLabel* priorityLabel = Label(QStringLiteral("ComposerPriorityLabel"));
    QLabel* coverPageLabel = Label(QStringLiteral("ComposerCoverPageLabel"));
    QLabel* faxLineLabel = Label(QStringLiteral("ComposerFaxLineLabel"));
    QLabel* phoneCardLabel = Label(QStringLiteral("ComposerPhoneCardLabel"));
    QLabel* scheduleLabel = Label(QStringLiteral("ComposerScheduleLabel"));
    const int row = mSendModePopup->currentIndex();
    if (row == 1) {
        mSendMode = 2;
        Preferences()->SetSetting(QStringLiteral("ComposerDefaultMode"), QStringLiteral("Email"));
        SetEnabled({priorityLabel, mPriority, mPrivate, coverPageLabel, mCoverPage, faxLineLabel,
                    mFaxLinePopup, phoneCardLabel, mPhoneCardField, scheduleLabel, mSendNow, mSendLater},
                   false);
        mSendNow->setChecked(true);
        mSendLater->setChecked(false);
        return;
    }
    mSendMode = row == 2 ? 3 : 1;
    Preferences()->SetSetting(QStringLiteral("ComposerDefaultMode"),
                              row == 2 ? QStringLiteral("FaxAndEmail") : QStringLiteral("Fax"));
    const std::shared_ptr<FXUser> user = mAccount ? mAccount->User() : nullptr;
    SetEnabled({priorityLabel, mPriority}, true);
    mPrivate->setEnabled(user && user->AllowPrivate());
    SetEnabled({coverPageLabel, mCoverPage}, true);
    SetEnabled({faxLineLabel, mFaxLinePopup}, user && user->AllowLineChange());
    SetEnabled({phoneCardLabel, mPhoneCardField}, user && user->AllowPhoneCardChange());
    SetEnabled({scheduleLabel, mSendNow, mSendLater}, true);
}

void FXComposerWindow::EnableFineResolutionBox() {
    const bool enabled = mSendMode != 2 && mCoverPage->currentIndex() > 0;
    mFineResolution->setEnabled(enabled);
    mFineResolution->setChecked(
        enabled && Preferences()->BooleanSetting(QStringLiteral("ComposerFineCoverPageResolution")));
}

void FXComposerWindow::EnableScheduleFields() {
    QLabel* scheduleLabel = Label(QStringLiteral("ComposerScheduleLabel"));
    QLabel* timeLabel = Label(QStringLiteral("ComposerScheduledTimeLabel"));
    QLabel* dateLabel = Label(QStringLiteral("ComposerScheduledDateLabel"));
    if (mSendMode == 2) {
        SetEnabled({scheduleLabel, mSendNow, mSendLater, timeLabel, mScheduledTimeField, dateLabel,
                    mScheduledDateField},
                   false);
        return;
    }
    SetEnabled({scheduleLabel, mSendNow, mSendLater}, true);
    SetEnabled({timeLabel, mScheduledTimeField, dateLabel, mScheduledDateField}, mSendLater->isChecked());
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
