#pragma once

#include "FXComposerForm.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class FXAttachment;
class FXComposerListsController;
class FXComposerWindow;
class FXOutgoingFax;
class FXSessionContext;
struct FXComposerWidgets;

// The composer's form pane over its FXComposerForm: the account, sender, send mode, cover
// page, options, billing, fax line and schedule controls filled from the fax and the account,
// the rules that enable them, and the edits the user made, which a second filling with the
// server's late answers keeps.
class FXComposerFormController {
public:
    // The window, its widgets and its lists outlive the controller.
    FXComposerFormController(FXComposerWindow& window, const FXSessionContext& session,
                             const FXComposerWidgets& widgets, FXComposerListsController& lists);

    // The account, send mode and schedule as the user set them.
    FXComposerForm& Form() { return mForm; }
    const FXComposerForm& Form() const { return mForm; }
    // The form with what the controls show, the recipients' rows and the attachments.
    FXComposerForm WithControls(QList<std::shared_ptr<FXAttachment>> attachments) const;

    // The controls' handlers, connected once the controls stand.
    void Connect();
    // Fills the controls from the fax and the account; the controls the user edited keep their
    // values.
    void Fill(const FXOutgoingFax& fax);
    // The popups' rows and the billing labels in the current language.
    void Localize();
    // Records the user's change of the control while the window does not fill its form.
    void MarkEdited(const QObject* control);

private:
    bool Edited(const QObject* control) const { return mEdited.contains(control); }
    // Records the user's changes of the control as it raises the signal.
    template <class Control, class Signal> void TrackEdits(Control* control, Signal signal);

    void AccountPopup_Change();
    void BillingField_TextChange();
    void ComposerFineResolution_Action();
    void ComposerPrivate_Action();
    void ComposerSendLater_Action();
    void ComposerSendNow_Action();
    void FaxLinePopup_Change();
    void PhoneCardField_TextChange();
    void Priority_Change();
    void ScheduledDateField_SelectedChanged();
    void ScheduledTimeField_ValueChanged();
    void SenderPopup_Change();
    void SubjectField_TextChange();
    void CoverPage_Change();
    void SendModePopup_Change();
    // The account's senders by its user's rules, the named one selected (else the first).
    void PopulateSenders(const QString& sender);
    // The fax lines of the account's server that send, the used one selected (else the next
    // available); the popup opens only for a user who may change lines.
    void PopulateFaxLines(int lineUse);
    void PopulateCoverPages();
    void PopulatePriority();
    // The billing rows the account's server uses, stacked up from the lowest place.
    void SetupBillingFields();
    // The label of the billing field (0 to 2): the account's server's name for it, or the
    // window's own label where the server names none.
    QString BillingLabelText(int index) const;
    void EnableBillingFields();
    void EnableCommentField();
    void EnableFaxEmailControls();
    void EnableFineResolutionBox();
    void EnableScheduleFields();

    FXComposerWindow& mWindow;
    const FXSessionContext& mSession;
    const FXComposerWidgets& mWidgets;
    FXComposerListsController& mLists;
    FXComposerForm mForm;
    // The form's controls the user changed since it opened: the server's late answers leave
    // them as they are.
    QSet<const QObject*> mEdited;
    int mBillingFieldSpacing = 0;
};
