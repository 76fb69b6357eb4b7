/*
 * Fills the composer's controls from a fax, keeps them consistent as the user changes them and
 * reads them back into an FXComposerForm. The account, send mode and scheduled moment live in
 * mForm; the other values stay in the controls until WithControls collects them. Change handlers
 * do nothing while the window is populating. Edits by the user are recorded in mEdited, and a
 * later Fill leaves those controls' values alone. Connect has to run before the billing rows are
 * first laid out, because it measures their spacing.
 */
#include "FXComposerFormController.h"

#include "FXComposerListsController.h"
#include "FXComposerWindow.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXPreferences.h"
#include "model/FXServer.h"
#include "model/fax/FXBillingField.h"
#include "model/fax/FXCoverPage.h"
#include "model/fax/FXFaxLine.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXSessionContext.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXListBox.h"
#include "ui/splitter/SmartSplitter.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {

void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

} // namespace

FXComposerFormController::FXComposerFormController(FXComposerWindow& window, const FXSessionContext& session,
                                                   const FXComposerWidgets& widgets,
                                                   FXComposerListsController& lists)
    : mWindow(window), mSession(session), mWidgets(widgets), mLists(lists) {}

// Controls are remembered by address, and Fill asks for each one whether it is in the set. Changes
// made by code while the window populates are not recorded, otherwise the first Fill would lock
// the controls it has just set.
void FXComposerFormController::MarkEdited(const QObject* control) {
    if (!mWindow.Populating())
        mEdited.insert(control);
}

// Makes a connection of its own beside the control's handler, so a handler that returns early does
// not stop the edit from being recorded. With the window as context object, Qt drops the
// connection when the window goes.
template <class Control, class Signal>
void FXComposerFormController::TrackEdits(Control* control, Signal signal) {
    QObject::connect(control, signal, &mWindow, [this, control] { MarkEdited(control); });
}

void FXComposerFormController::Localize() {
    FXComposerWidgets::FillPopup(
        mWidgets.SendModePopup,
        {AppServices::LocalizedString(QStringLiteral("ComposerSendModeFax")),
         AppServices::LocalizedString(QStringLiteral("ComposerSendModeEmail")),
         AppServices::LocalizedString(QStringLiteral("ComposerSendModeFaxAndEmailMac"))});
    PopulateCoverPages();
    PopulatePriority();
    // These go through BillingLabelText rather than straight to the localized strings, because a
    // name set on the server wins over the translated caption.
    for (int index = 0; index < 3; ++index)
        mWidgets.BillingLabels[index]->setText(BillingLabelText(index));
}

// May run again over a form in use: an edited control keeps its value, the rest take the fax's.
// The method does not set Populating itself, so the caller must; otherwise its own setText calls
// would count as user edits. mForm.account has to be set beforehand, as the senders, cover pages,
// lines and privileges come from it. The send mode is settled before the controls that depend on
// it, and the cover page before fine resolution and comments.
void FXComposerFormController::Fill(const FXOutgoingFax& fax) {
    const std::shared_ptr<FXUser> user = mForm.account ? mForm.account->User() : nullptr;
    const std::shared_ptr<FXServer> server = mForm.account ? mForm.account->Server() : nullptr;

    // The fields beside the splitter grow and shrink with their pane rather than move.
    for (QWidget* control : std::initializer_list<QWidget*>{
             mWidgets.RecipientsList, mWidgets.ContactsList, mWidgets.AccountPopup, mWidgets.SenderPopup,
             mWidgets.SendModePopup, mWidgets.CoverPage, mWidgets.SubjectField, mWidgets.Priority,
             mWidgets.CommentsField, mWidgets.BillingFields[0], mWidgets.BillingFields[1],
             mWidgets.BillingFields[2], mWidgets.FaxLinePopup, mWidgets.PhoneCardField})
        mWidgets.VerticalSplit->setAttachedControlShouldResize(control, true);

    if (Edited(mWidgets.RecipientsList)) {
        // The recipients stay as the user left them; the book's contacts come anew.
        mLists.PopulateContacts();
    } else {
        mLists.PopulateRecipients(fax);
    }

    QStringList accountNames;
    // Rows follow the order of the session's accounts, since AccountPopup_Change uses the row as
    // an index into that same list. Names match without regard to case; with no match the popup
    // shows the first account, or no row when there are none.
    int accountRow = -1;
    for (const auto& account : mSession.Accounts().Accounts()) {
        if (mForm.account && account->Name().compare(mForm.account->Name(), Qt::CaseInsensitive) == 0)
            accountRow = int(accountNames.size());
        accountNames << account->Name();
    }
    FXComposerWidgets::FillPopup(mWidgets.AccountPopup, accountNames);
    FXComposerWidgets::SelectRow(mWidgets.AccountPopup,
                                 accountRow == -1 && !accountNames.isEmpty() ? 0 : accountRow);

    // The edited name is read here as an argument, before PopulateSenders deletes the rows it
    // comes from.
    PopulateSenders(Edited(mWidgets.SenderPopup) ? mWidgets.SenderPopup->currentText() : fax.Sender());

    if (!Edited(mWidgets.SendModePopup))
        mForm.sendMode = fax.SendMode();
    // Mode 1 is row 0, mode 2 row 1 and mode 3 row 2; a mode still at 0 also shows the first row.
    FXComposerWidgets::SelectRow(mWidgets.SendModePopup, mForm.sendMode == 3   ? 2
                                                         : mForm.sendMode == 2 ? 1
                                                                               : 0);
    // Mode 3 sends a fax as well, so only 2 closes the fax options.
    const bool faxMode = mForm.sendMode != 2;

    // Read before the popup is cleared and refilled below, which loses the user's row.
    const int coverPage = Edited(mWidgets.CoverPage) ? mWidgets.CoverPage->currentIndex() : fax.CoverPage();
    {
        const QSignalBlocker silent(mWidgets.CoverPage);
        mWidgets.CoverPage->setCurrentIndex(-1);
    }
    PopulateCoverPages();
    // A page beyond the refilled list falls back to no cover page: with four rows, page 5 gives
    // row 0.
    FXComposerWidgets::SelectRow(mWidgets.CoverPage, coverPage < mWidgets.CoverPage->count() ? coverPage : 0);
    mWindow.Label(QStringLiteral("ComposerCoverPageLabel"))->setEnabled(faxMode);
    mWidgets.CoverPage->setEnabled(faxMode);
    // Fine resolution applies to the cover page, so without one the box is closed and unticked,
    // whatever the fax stored.
    const bool fine = faxMode && mWidgets.CoverPage->currentIndex() > 0;
    mWidgets.ComposerFineResolution->setEnabled(fine);
    mWidgets.ComposerFineResolution->setChecked(fine && (Edited(mWidgets.ComposerFineResolution)
                                                             ? mWidgets.ComposerFineResolution->isChecked()
                                                             : fax.FineResolution()));

    if (!Edited(mWidgets.SubjectField)) {
        mWidgets.SubjectField->setText(fax.Subject());
        // Qt shows the [*] placeholder as the modified mark once the window is flagged modified; a
        // title without it could not show the mark.
        mWindow.setWindowTitle((fax.Subject().isEmpty()
                                    ? AppServices::LocalizedString(QStringLiteral("NoSubject"))
                                    : fax.Subject()) +
                               QStringLiteral("[*]"));
    }

    // An edited row is taken before PopulatePriority rebuilds the list.
    const int priorityRow = Edited(mWidgets.Priority) ? mWidgets.Priority->currentIndex()
                                                      : FXComposerForm::RowOfPriority(fax.Priority());
    PopulatePriority();
    FXComposerWidgets::SelectRow(mWidgets.Priority, priorityRow);
    mWindow.Label(QStringLiteral("ComposerPriorityLabel"))->setEnabled(faxMode);
    mWidgets.Priority->setEnabled(faxMode);

    // Where the user may not send privately the box is unticked, not just greyed, because
    // WithControls reads the tick without looking at whether the box is enabled.
    const bool mayBePrivate = faxMode && user && user->AllowPrivate();
    mWidgets.ComposerPrivate->setEnabled(mayBePrivate);
    mWidgets.ComposerPrivate->setChecked(
        mayBePrivate &&
        (Edited(mWidgets.ComposerPrivate) ? mWidgets.ComposerPrivate->isChecked() : fax.Confidential()));

    // Goes before the test below, which depends on the enabling done here. A field that ends up
    // disabled is emptied and does not take the fax's comment.
    EnableCommentField();
    // isEnabledTo leaves the window's own state out, so a field is not taken for closed merely
    // because the whole window is disabled at the moment.
    if (mWidgets.CommentsField->isEnabledTo(&mWindow) && !Edited(mWidgets.CommentsField))
        mWidgets.CommentsField->setPlainText(fax.Comment());

    EnableBillingFields();
    const QStringList billing = fax.Billing();
    for (int i = 0; i < 3; ++i)
        if (mWidgets.BillingFields[i]->isEnabledTo(&mWindow) && i < billing.size() &&
            !Edited(mWidgets.BillingFields[i]))
            mWidgets.BillingFields[i]->setText(billing.at(i));

    // The line is carried as the row's data, not its index: disabled lines get no row, so indexes
    // shift when the server's lines change.
    PopulateFaxLines(Edited(mWidgets.FaxLinePopup) ? mWidgets.FaxLinePopup->currentData().toInt()
                                                   : fax.LineUse());
    for (QWidget* control : std::initializer_list<QWidget*>{
             mWindow.Label(QStringLiteral("ComposerFaxLineLabel")), mWidgets.FaxLinePopup})
        control->setEnabled(faxMode && user && user->AllowLineChange());

    // Filled even when the user may not change it, so that the fax's stored value survives the
    // trip through WithControls.
    if (!Edited(mWidgets.PhoneCardField))
        mWidgets.PhoneCardField->SetText(fax.PhoneCardInfo());
    for (QWidget* control : std::initializer_list<QWidget*>{
             mWindow.Label(QStringLiteral("ComposerPhoneCardLabel")), mWidgets.PhoneCardField})
        control->setEnabled(faxMode && user && user->AllowPhoneCardChange());

    // The ComposerSendLater entry stands for both buttons, the time and the date, so an edit to
    // one of them keeps all four.
    if (!Edited(mWidgets.ComposerSendLater)) {
        const QDateTime now = mSession.Now();
        mWidgets.ScheduledDateField->setMinimumDate(now.date());
        const QDateTime scheduled = fax.DateTime();
        // Compared in whole seconds: a moment equal to now or already past counts as send now, and
        // mForm.scheduled becomes invalid.
        const bool later = scheduled.isValid() && scheduled.toSecsSinceEpoch() > now.toSecsSinceEpoch();
        mForm.scheduled = later ? scheduled : QDateTime();
        if (later) {
            mWidgets.ScheduledTimeField->setTime(scheduled.time());
            mWidgets.ScheduledDateField->setSelectedDate(scheduled.date());
        }
        mWidgets.ComposerSendLater->setChecked(later);
        mWidgets.ComposerSendNow->setChecked(!later);
    }
    // Comes after the buttons are set, because the time and date fields open according to
    // ComposerSendLater.
    EnableScheduleFields();

    SetupBillingFields();
}

// Must run before the first SetupBillingFields, which moves the fields measured here. Were the
// lowest row hidden and the middle one moved into its slot, both tops would be equal and the
// spacing would come out as 0.
void FXComposerFormController::Connect() {
    // Shown billing rows stack by the design's spacing, whichever rows show.
    mBillingFieldSpacing = mWindow.Controls().Rect(mWidgets.BillingFields[2]).top() -
                           mWindow.Controls().Rect(mWidgets.BillingFields[1]).top();
    // Each control runs its handler inside the window's error boundary.
    const auto on = [this](auto* control, auto signal, void (FXComposerFormController::*handler)()) {
        // The handlers take no arguments, so whatever the signal carries is dropped and each
        // handler reads its control instead.
        QObject::connect(control, signal, &mWindow,
                         [this, handler] { FXWindow::Guard([&] { (this->*handler)(); }); });
    };
    on(mWidgets.SendModePopup, &FXPopupMenu::Change, &FXComposerFormController::SendModePopup_Change);
    on(mWidgets.CoverPage, &FXPopupMenu::Change, &FXComposerFormController::CoverPage_Change);
    on(mWidgets.SubjectField, &QLineEdit::textChanged, &FXComposerFormController::SubjectField_TextChange);
    on(mWidgets.Priority, &FXPopupMenu::Change, &FXComposerFormController::Priority_Change);
    on(mWidgets.ComposerFineResolution, &QCheckBox::clicked,
       &FXComposerFormController::ComposerFineResolution_Action);
    on(mWidgets.AccountPopup, &FXPopupMenu::Change, &FXComposerFormController::AccountPopup_Change);
    on(mWidgets.ComposerPrivate, &QCheckBox::clicked, &FXComposerFormController::ComposerPrivate_Action);
    for (QLineEdit* field : mWidgets.BillingFields)
        on(field, &QLineEdit::textChanged, &FXComposerFormController::BillingField_TextChange);
    on(mWidgets.SenderPopup, &FXPopupMenu::Change, &FXComposerFormController::SenderPopup_Change);
    on(mWidgets.FaxLinePopup, &FXPopupMenu::Change, &FXComposerFormController::FaxLinePopup_Change);
    on(mWidgets.PhoneCardField, &FXEditField::TextChange,
       &FXComposerFormController::PhoneCardField_TextChange);
    on(mWidgets.ComposerSendNow, &QRadioButton::clicked, &FXComposerFormController::ComposerSendNow_Action);
    on(mWidgets.ComposerSendLater, &QRadioButton::clicked,
       &FXComposerFormController::ComposerSendLater_Action);
    // The e-mail mode selects send now from code: an e-mail keeps no scheduled moment.
    QObject::connect(mWidgets.ComposerSendNow, &QRadioButton::toggled, &mWindow, [this](bool checked) {
        // toggled also fires when code calls setChecked, which clicked does not, so this catches
        // the switch made in EnableFaxEmailControls. Turning the button off changes nothing here.
        if (checked && !mWindow.Populating())
            mForm.scheduled = QDateTime();
    });
    on(mWidgets.ScheduledTimeField, &QTimeEdit::timeChanged,
       &FXComposerFormController::ScheduledTimeField_ValueChanged);
    on(mWidgets.ScheduledDateField, &QCalendarWidget::selectionChanged,
       &FXComposerFormController::ScheduledDateField_SelectedChanged);
    // What the user changes here, the server's late answers leave as it is.
    TrackEdits(mWidgets.SubjectField, &QLineEdit::textChanged);
    TrackEdits(mWidgets.CommentsField, &QPlainTextEdit::textChanged);
    TrackEdits(mWidgets.PhoneCardField, &FXEditField::TextChange);
    for (QLineEdit* field : mWidgets.BillingFields)
        TrackEdits(field, &QLineEdit::textChanged);
    for (FXPopupMenu* popup : {mWidgets.AccountPopup, mWidgets.SenderPopup, mWidgets.SendModePopup,
                               mWidgets.CoverPage, mWidgets.Priority, mWidgets.FaxLinePopup})
        TrackEdits(popup, &FXPopupMenu::Change);
    // clicked rather than toggled: a tick that EnableFineResolutionBox or AccountPopup_Change sets
    // from code is not an edit by the user.
    for (QCheckBox* box : {mWidgets.ComposerFineResolution, mWidgets.ComposerPrivate})
        TrackEdits(box, &QCheckBox::clicked);
    // The schedule is one choice, kept whole.
    for (QRadioButton* button : {mWidgets.ComposerSendNow, mWidgets.ComposerSendLater})
        QObject::connect(button, &QRadioButton::clicked, &mWindow,
                         [this] { MarkEdited(mWidgets.ComposerSendLater); });
    QObject::connect(mWidgets.ScheduledTimeField, &QTimeEdit::timeChanged, &mWindow,
                     [this] { MarkEdited(mWidgets.ComposerSendLater); });
    QObject::connect(mWidgets.ScheduledDateField, &QCalendarWidget::selectionChanged, &mWindow,
                     [this] { MarkEdited(mWidgets.ComposerSendLater); });
}

// Keeps the title in step with each change of the text, in the same form as Fill sets it. The
// guard stops Fill's own setText from marking the fax as changed.
void FXComposerFormController::SubjectField_TextChange() {
    if (mWindow.Populating())
        return;
    const QString subject = mWidgets.SubjectField->text();
    mWindow.setWindowTitle(
        (subject.isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject")) : subject) +
        QStringLiteral("[*]"));
    mWindow.SetDocumentModified(true);
}

// Only marks the fax as changed; the value stays in the popup until WithControls reads it. The
// handlers that follow, down to PhoneCardField_TextChange, work the same way.
void FXComposerFormController::Priority_Change() {
    if (!mWindow.Populating())
        mWindow.SetDocumentModified(true);
}

void FXComposerFormController::ComposerFineResolution_Action() {
    if (!mWindow.Populating())
        mWindow.SetDocumentModified(true);
}

void FXComposerFormController::ComposerPrivate_Action() {
    if (!mWindow.Populating())
        mWindow.SetDocumentModified(true);
}

void FXComposerFormController::BillingField_TextChange() {
    if (!mWindow.Populating())
        mWindow.SetDocumentModified(true);
}

void FXComposerFormController::SenderPopup_Change() {
    if (!mWindow.Populating())
        mWindow.SetDocumentModified(true);
}

void FXComposerFormController::FaxLinePopup_Change() {
    if (!mWindow.Populating())
        mWindow.SetDocumentModified(true);
}

void FXComposerFormController::PhoneCardField_TextChange() {
    if (!mWindow.Populating())
        mWindow.SetDocumentModified(true);
}

// Rebuilds everything that depends on the account. mForm.account is replaced first, since the
// methods called afterwards read the new user and server from it, and the send mode is kept.
// Controls that the new account has reset are marked as edited at the end, so that a later Fill
// does not bring back the fax's values for the old account.
void FXComposerFormController::AccountPopup_Change() {
    if (mWindow.Populating())
        return;
    const QList<std::shared_ptr<FXAccount>> accounts = mSession.Accounts().Accounts();
    const int row = mWidgets.AccountPopup->currentIndex();
    // No row, or a row past the end of a list that has since become shorter, leaves the form
    // without an account; the methods below then offer no senders, server cover pages or lines.
    mForm.account = row >= 0 && row < accounts.size() ? accounts.at(row) : nullptr;
    const std::shared_ptr<FXUser> user = mForm.account ? mForm.account->User() : nullptr;

    // No sender is asked for, so the first one the new user may use is selected.
    PopulateSenders({});
    mWidgets.CoverPage->DeleteAllRows();
    PopulateCoverPages();
    FXComposerWidgets::SelectRow(mWidgets.CoverPage, mForm.account ? mForm.account->DefaultCoverPage() : -1);
    // Another server's lines mean nothing to this one; the phone card text stays.
    PopulateFaxLines(0);

    const bool mayBePrivate = mForm.sendMode != 2 && user && user->AllowPrivate();
    mWidgets.ComposerPrivate->setEnabled(mayBePrivate);
    // Only ever unticks: a user who may send privately keeps the tick made under the previous
    // account.
    if (!mayBePrivate)
        mWidgets.ComposerPrivate->setChecked(false);
    PopulatePriority();
    SetupBillingFields();
    // The new user's privileges open and close the line and phone card controls.
    EnableFaxEmailControls();
    // Runs after EnableFaxEmailControls, which can move the choice to send now; the time and date
    // fields follow that choice.
    EnableScheduleFields();
    // Its server contacts, and no other account's.
    mLists.PopulateContacts();
    mWindow.EnableControls();
    // The account's choice set these: the server's late answers keep them.
    for (const QObject* control : std::initializer_list<const QObject*>{
             mWidgets.SenderPopup, mWidgets.CoverPage, mWidgets.FaxLinePopup})
        MarkEdited(control);
    mWindow.SetDocumentModified(true);
}

// Lists the names the account's user may send as: their own name and alias, their groups, then
// below a separator the server's other users. A user bound to a group gets the groups alone. The
// row matching the given sender, without regard to case, is selected.
void FXComposerFormController::PopulateSenders(const QString& sender) {
    mWidgets.SenderPopup->DeleteAllRows();
    const std::shared_ptr<FXUser> user = mForm.account ? mForm.account->User() : nullptr;
    if (!user)
        return;
    int senderRow = -1;
    const auto add = [&](const QString& name) {
        // The count before adding is the row the name is about to get, and it includes the
        // separator. With a name, an alias, one group and the separator in rows 0 to 3, the first
        // other user is row 4. Of several matches the first wins.
        if (senderRow == -1 && name.compare(sender, Qt::CaseInsensitive) == 0)
            senderRow = mWidgets.SenderPopup->count();
        mWidgets.SenderPopup->AddRow(name);
    };
    // False whenever the group is enforced, so this one flag also rules out the server's other
    // users further down.
    const bool alias = !user->EnforceGroup() && user->AllowAlias();
    if (!user->EnforceGroup()) {
        add(user->Name());
        if (alias && !user->Alias().isEmpty())
            add(user->Alias());
    }
    for (const auto& group : user->Groups())
        add(group->Name());
    const std::shared_ptr<FXServer> server = mForm.account->Server();
    if (alias && !server->Users().isEmpty()) {
        {
            // Inserting the separator is not a choice of sender, so no signal of the popup may
            // reach the handlers.
            const QSignalBlocker silent(mWidgets.SenderPopup);
            mWidgets.SenderPopup->insertSeparator(mWidgets.SenderPopup->count());
        }
        for (const QString& name : server->Users())
            if (name != user->Name())
                add(name);
    }
    mWidgets.SenderPopup->setCurrentIndex(-1);
    // An unknown sender falls back to the first row; an empty popup stays without a selection.
    FXComposerWidgets::SelectRow(mWidgets.SenderPopup,
                                 senderRow == -1 && mWidgets.SenderPopup->count() > 0 ? 0 : senderRow);
}

void FXComposerFormController::PopulateFaxLines(int lineUse) {
    const std::shared_ptr<FXServer> server = mForm.account ? mForm.account->Server() : nullptr;
    QStringList lines{AppServices::LocalizedString(QStringLiteral("ComposerFaxLineNextAvailable"))};
    QList<int> tags{0};
    int lineRow = 0;
    if (server)
        for (int position = 1; position <= server->FaxLines().size(); ++position) {
            const std::shared_ptr<FXFaxLine> line = server->FaxLines().at(position - 1);
            if (!line->OutgoingEnabled())
                continue;
            // Taken before the line is appended, when the size of the list is the row it will get.
            if (lineUse == position)
                lineRow = int(lines.size());
            lines << line->FormatedName(position);
            tags << position;
        }
    {
        // A fresh list of lines starts at the next available one.
        const QSignalBlocker silent(mWidgets.FaxLinePopup);
        mWidgets.FaxLinePopup->setCurrentIndex(-1);
    }
    FXComposerWidgets::FillPopup(mWidgets.FaxLinePopup, lines, tags);
    FXComposerWidgets::SelectRow(mWidgets.FaxLinePopup, lineRow);
}

void FXComposerFormController::ComposerSendNow_Action() {
    if (mWindow.Populating())
        return;
    // The two buttons are one choice; a click never leaves both off.
    mWidgets.ComposerSendNow->setChecked(true);
    // Both buttons have to be set before EnableScheduleFields, which reads ComposerSendLater to
    // open or close the time and date.
    mWidgets.ComposerSendLater->setChecked(false);
    EnableScheduleFields();
    mForm.scheduled = QDateTime();
    mWindow.SetDocumentModified(true);
}

void FXComposerFormController::ComposerSendLater_Action() {
    if (mWindow.Populating())
        return;
    mWidgets.ComposerSendLater->setChecked(true);
    mWidgets.ComposerSendNow->setChecked(false);
    EnableScheduleFields();
    // The time field shows minutes: a moment with seconds would go out other than it shows.
    const QDateTime now = mSession.Now();
    // A click at 14:37:52 schedules 14:37. The moment starts out as the current minute, and the
    // time and date handlers move it from there.
    mForm.scheduled = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    // The controls show the moment they now schedule, so what shows is what is sent.
    const QSignalBlocker silentTime(mWidgets.ScheduledTimeField);
    // With both fields blocked, their handlers do not run for values that were just taken from
    // mForm.scheduled.
    const QSignalBlocker silentDate(mWidgets.ScheduledDateField);
    mWidgets.ScheduledTimeField->setTime(mForm.scheduled.time());
    mWidgets.ScheduledDateField->setSelectedDate(mForm.scheduled.date());
    mWindow.SetDocumentModified(true);
}

// An invalid moment means send now, and the field must not turn that into a schedule;
// ComposerSendLater_Action sets a valid one first. Only the time changes here, the date stays.
void FXComposerFormController::ScheduledTimeField_ValueChanged() {
    if (mWindow.Populating() || !mForm.scheduled.isValid())
        return;
    const QTime time = mWidgets.ScheduledTimeField->time();
    mForm.scheduled.setTime(QTime(time.hour(), time.minute()));
    mWindow.SetDocumentModified(true);
}

// The counterpart for the date: the time already chosen stays, and nothing happens while the fax
// is set to send now.
void FXComposerFormController::ScheduledDateField_SelectedChanged() {
    if (mWindow.Populating() || !mForm.scheduled.isValid())
        return;
    mForm.scheduled.setDate(mWidgets.ScheduledDateField->selectedDate());
    mWindow.SetDocumentModified(true);
}

// The order of the rows is what FXComposerForm::PriorityOfRow and RowOfPriority count on: row 0 is
// 0, row 1 is 25, up to row 4 for 100. The rows that need the urgent privilege come last, so
// leaving them out does not shift the first two.
void FXComposerFormController::PopulatePriority() {
    QStringList rows;
    for (const char* key : {"ComposerPriorityBulk", "ComposerPriorityNormal"})
        rows << AppServices::LocalizedString(QLatin1String(key));
    if (mForm.account && mForm.account->User()->AllowUrgent())
        for (const char* key :
             {"ComposerPriorityImportant", "ComposerPriorityASAP", "ComposerPriorityUrgent"})
            rows << AppServices::LocalizedString(QLatin1String(key));
    FXComposerWidgets::FillPopup(mWidgets.Priority, rows);
}

// Row 0 is no cover page, which makes row n the server's nth page counted from 1. The tests for a
// row above 0 elsewhere in the form rest on this.
void FXComposerFormController::PopulateCoverPages() {
    QStringList rows{AppServices::LocalizedString(QStringLiteral("ComposerCoverPageNone"))};
    if (mForm.account)
        for (const auto& coverPage : mForm.account->Server()->CoverPages())
            rows << coverPage->Name();
    FXComposerWidgets::FillPopup(mWidgets.CoverPage, rows);
}

// A server field named "Client" gives "Client:". Without an account, with fewer fields on the
// server, or with a name containing NOT SET, the localized caption is used, where index 0 looks up
// ComposerBilling1Label.
QString FXComposerFormController::BillingLabelText(int index) const {
    const std::shared_ptr<FXServer> server = mForm.account ? mForm.account->Server() : nullptr;
    if (server && server->BillingFields().size() > index) {
        const QString name = server->BillingFields().at(index)->Name();
        // The server's name takes the colon that every other label of the form has.
        if (!name.contains(QStringLiteral("NOT SET"), Qt::CaseInsensitive))
            return name.endsWith(QLatin1Char(':')) ? name : name + QLatin1Char(':');
    }
    return AppServices::LocalizedString(QStringLiteral("ComposerBilling%1Label").arg(index + 1));
}

// Shows the billing rows the server has enabled, none without an account, and gives the room of
// the hidden ones to the comments. It can run repeatedly: the lowest slot is read from row 2,
// which is either left in place or set to its own top again.
void FXComposerFormController::SetupBillingFields() {
    try {
        bool shown[3] = {};
        for (int i = 0; i < 3; ++i) {
            if (mForm.account)
                shown[i] = mForm.account->Server()->BillingFields().at(i)->Enabled();
            mWidgets.BillingLabels[i]->setText(BillingLabelText(i));
        }
        // Shown rows stack up from the lowest slot without gaps; the comments end above them.
        const int spacing = mBillingFieldSpacing;
        int labelTop = mWindow.Controls().Rect(mWidgets.BillingLabels[2]).top();
        int fieldTop = mWindow.Controls().Rect(mWidgets.BillingFields[2]).top();
        // QRect::bottom() lies one less than top plus height; the 1 added here is taken off again
        // when the comments' bottom is set.
        int bottom = mWindow.Controls().Rect(mWidgets.BillingFields[2]).bottom() + 1;
        // With rows 0 and 2 shown, a spacing of 30 and the lowest field at 300, row 2 stays at
        // 300, row 1 is skipped and row 0 moves to 270. The bottom has then risen by 60, twice the
        // spacing. With no row shown, the comments reach down to the bottom of the lowest slot.
        for (int i = 2; i >= 0; --i) {
            mWidgets.BillingLabels[i]->setVisible(shown[i]);
            mWidgets.BillingFields[i]->setVisible(shown[i]);
            if (!shown[i])
                continue;
            QRect label = mWindow.Controls().Rect(mWidgets.BillingLabels[i]);
            label.moveTop(labelTop);
            mWindow.Controls().SetRect(mWidgets.BillingLabels[i], label);
            QRect field = mWindow.Controls().Rect(mWidgets.BillingFields[i]);
            field.moveTop(fieldTop);
            mWindow.Controls().SetRect(mWidgets.BillingFields[i], field);
            labelTop -= spacing;
            fieldTop -= spacing;
            bottom -= spacing;
        }
        QRect comments = mWindow.Controls().Rect(mWidgets.CommentsField);
        comments.setBottom(bottom - 1);
        mWindow.Controls().SetRect(mWidgets.CommentsField, comments);
        // isHidden tells what setVisible asked for above; isVisible would be false for all of them
        // until the window itself is on screen.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 mWidgets.BillingFields[0], mWidgets.BillingFields[1], mWidgets.BillingFields[2],
                 mWidgets.BillingLabels[0], mWidgets.BillingLabels[1], mWidgets.BillingLabels[2]})
            mWidgets.VerticalSplit->setAttachedControlNormallyVisible(control, !control->isHidden());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

FXComposerForm
FXComposerFormController::WithControls(QList<std::shared_ptr<FXAttachment>> attachments) const {
    // Works on a copy, so mForm stays as it is. The account, send mode and scheduled moment come
    // along with the copy; the fields below are overwritten from the controls.
    FXComposerForm form = mForm;
    form.sender = mWidgets.SenderPopup->currentText();
    // No selected row is no cover page.
    form.coverPage = mWidgets.CoverPage->currentIndex();
    form.fineResolution = mWidgets.ComposerFineResolution->isChecked();
    form.subject = mWidgets.SubjectField->text();
    form.priority = FXComposerForm::PriorityOfRow(mWidgets.Priority->currentIndex());
    form.confidential = mWidgets.ComposerPrivate->isChecked();
    form.comment = mWidgets.CommentsField->toPlainText();
    // Appends in field order, so mForm's own billing list has to stay empty for the positions to
    // match the fields. Fields that are hidden or disabled are read too.
    for (const QLineEdit* field : mWidgets.BillingFields)
        form.billing << field->text();
    // The tag is the line's number on the server; a popup without a selected row gives 0, the next
    // available line.
    form.lineUse = mWidgets.FaxLinePopup->currentData().toInt();
    form.phoneCardInfo = mWidgets.PhoneCardField->Text();
    form.recipients = mLists.FormRecipients();
    form.attachments = std::move(attachments);
    return form;
}

// Closes the fields for e-mail alone but keeps their text, so switching back to fax finds it
// again.
void FXComposerFormController::EnableBillingFields() {
    const bool enabled = mForm.sendMode != 2;
    for (int i = 0; i < 3; ++i) {
        mWidgets.BillingLabels[i]->setEnabled(enabled);
        mWidgets.BillingFields[i]->setEnabled(enabled);
    }
}

// A comment needs an e-mail or a cover page to appear on. In mode 1 with cover page row 0 the
// field is closed and its text deleted, and choosing a cover page afterwards does not bring the
// text back.
void FXComposerFormController::EnableCommentField() {
    const bool enabled = mForm.sendMode == 3 || mForm.sendMode == 2 || mWidgets.CoverPage->currentIndex() > 0;
    mWidgets.ComposerCommentsLabel->setEnabled(enabled);
    mWidgets.CommentsField->setEnabled(enabled);
    if (!enabled)
        mWidgets.CommentsField->setPlainText({});
}

// Takes the send mode from the popup's row into mForm and opens or closes the fax options to
// match. The mode is also stored as the ComposerDefaultMode preference, on an account change too,
// since AccountPopup_Change calls this for the new user's privileges. Row 1 gives mode 2, row 2
// gives mode 3, and anything else, no row included, gives mode 1.
void FXComposerFormController::EnableFaxEmailControls() {
    QLabel* priorityLabel = mWindow.Label(QStringLiteral("ComposerPriorityLabel"));
    QLabel* coverPageLabel = mWindow.Label(QStringLiteral("ComposerCoverPageLabel"));
    QLabel* faxLineLabel = mWindow.Label(QStringLiteral("ComposerFaxLineLabel"));
    QLabel* phoneCardLabel = mWindow.Label(QStringLiteral("ComposerPhoneCardLabel"));
    QLabel* scheduleLabel = mWindow.Label(QStringLiteral("ComposerScheduleLabel"));
    const int row = mWidgets.SendModePopup->currentIndex();
    if (row == 1) {
        mForm.sendMode = 2;
        FXWindow::Preferences()->SetSetting(QStringLiteral("ComposerDefaultMode"), QStringLiteral("Email"));
        SetEnabled({priorityLabel, mWidgets.Priority, mWidgets.ComposerPrivate, coverPageLabel,
                    mWidgets.CoverPage, faxLineLabel, mWidgets.FaxLinePopup, phoneCardLabel,
                    mWidgets.PhoneCardField, scheduleLabel, mWidgets.ComposerSendNow,
                    mWidgets.ComposerSendLater},
                   false);
        // Turning this button on fires its toggled signal, and the connection made in Connect then
        // clears the scheduled moment.
        mWidgets.ComposerSendNow->setChecked(true);
        mWidgets.ComposerSendLater->setChecked(false);
        return;
    }
    mForm.sendMode = row == 2 ? 3 : 1;
    FXWindow::Preferences()->SetSetting(QStringLiteral("ComposerDefaultMode"),
                                        row == 2 ? QStringLiteral("FaxAndEmail") : QStringLiteral("Fax"));
    const std::shared_ptr<FXUser> user = mForm.account ? mForm.account->User() : nullptr;
    SetEnabled({priorityLabel, mWidgets.Priority}, true);
    // Without a user these privileges count as not given, so the private box, the line and the
    // phone card stay closed while priority and cover page open.
    mWidgets.ComposerPrivate->setEnabled(user && user->AllowPrivate());
    SetEnabled({coverPageLabel, mWidgets.CoverPage}, true);
    SetEnabled({faxLineLabel, mWidgets.FaxLinePopup}, user && user->AllowLineChange());
    SetEnabled({phoneCardLabel, mWidgets.PhoneCardField}, user && user->AllowPhoneCardChange());
    SetEnabled({scheduleLabel, mWidgets.ComposerSendNow, mWidgets.ComposerSendLater}, true);
}

// The tick is set from the preference each time, not from what the box showed before: moving from
// one cover page to another resets a tick the user made by hand. Fill does not use this method,
// because there the fax's own value counts.
void FXComposerFormController::EnableFineResolutionBox() {
    const bool enabled = mForm.sendMode != 2 && mWidgets.CoverPage->currentIndex() > 0;
    mWidgets.ComposerFineResolution->setEnabled(enabled);
    mWidgets.ComposerFineResolution->setChecked(
        enabled &&
        FXWindow::Preferences()->BooleanSetting(QStringLiteral("ComposerFineCoverPageResolution")));
}

// For e-mail alone everything about the schedule closes. Otherwise the buttons are open, and the
// time and date only with send later. It reads the buttons and the send mode but changes neither,
// so both have to be up to date before the call.
void FXComposerFormController::EnableScheduleFields() {
    QLabel* scheduleLabel = mWindow.Label(QStringLiteral("ComposerScheduleLabel"));
    QLabel* timeLabel = mWindow.Label(QStringLiteral("ComposerScheduledTimeLabel"));
    QLabel* dateLabel = mWindow.Label(QStringLiteral("ComposerScheduledDateLabel"));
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

void FXComposerFormController::CoverPage_Change() {
    if (mWindow.Populating())
        return;
    // Both calls read the row just chosen; going back to row 0 in plain fax mode unticks fine
    // resolution and empties the comments.
    EnableFineResolutionBox();
    EnableCommentField();
    mWindow.EnableControls();
    mWindow.SetDocumentModified(true);
}

void FXComposerFormController::SendModePopup_Change() {
    if (mWindow.Populating())
        return;
    // Has to come first: it writes the new mode into mForm.sendMode, and the four calls after it
    // decide by that value. It may also switch to send now, which EnableScheduleFields then reads.
    EnableFaxEmailControls();
    EnableBillingFields();
    EnableFineResolutionBox();
    EnableCommentField();
    EnableScheduleFields();
    mWindow.EnableControls();
}
