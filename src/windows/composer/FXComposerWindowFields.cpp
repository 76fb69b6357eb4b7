/*
 * Keeps the form's controls, the mForm state behind them and the window's modified flag in step.
 * ConnectFormHandlers wires each control twice: to a handler that reacts to the change, and to
 * edit tracking that protects the user's value from late server answers. The handlers do nothing
 * while mPopulating is set, so filling the form from code does not count as a user's change.
 * Choosing an account has the widest effect, since senders, cover pages, fax lines, privileges and
 * contacts all depend on it. An invalid mForm.scheduled means the fax is sent at once.
 */
#include "FXComposerWindow.h"

#include "FXContactsController.h"
#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/fax/FXFaxLine.h"
#include "rpc/FXSessionContext.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXListBox.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>

void FXComposerWindow::ConnectFormHandlers() {
    ConnectEntry(mWidgets.SubjectField, &QLineEdit::textChanged, &FXComposerWindow::SubjectField_TextChange);
    ConnectEntry(mWidgets.Priority, &FXPopupMenu::Change, &FXComposerWindow::Priority_Change);
    // Qt emits clicked only for a user's click, not for setChecked, so code may set the boxes and
    // radio buttons without running these handlers.
    ConnectEntry(mWidgets.ComposerFineResolution, &QCheckBox::clicked,
                 &FXComposerWindow::ComposerFineResolution_Action);
    ConnectEntry(mWidgets.AccountPopup, &FXPopupMenu::Change, &FXComposerWindow::AccountPopup_Change);
    ConnectEntry(mWidgets.ComposerPrivate, &QCheckBox::clicked, &FXComposerWindow::ComposerPrivate_Action);
    for (QLineEdit* field : mWidgets.BillingFields)
        ConnectEntry(field, &QLineEdit::textChanged, &FXComposerWindow::BillingField_TextChange);
    ConnectEntry(mWidgets.SenderPopup, &FXPopupMenu::Change, &FXComposerWindow::SenderPopup_Change);
    ConnectEntry(mWidgets.FaxLinePopup, &FXPopupMenu::Change, &FXComposerWindow::FaxLinePopup_Change);
    ConnectEntry(mWidgets.PhoneCardField, &FXEditField::TextChange,
                 &FXComposerWindow::PhoneCardField_TextChange);
    ConnectEntry(mWidgets.ComposerSendNow, &QRadioButton::clicked, &FXComposerWindow::ComposerSendNow_Action);
    ConnectEntry(mWidgets.ComposerSendLater, &QRadioButton::clicked,
                 &FXComposerWindow::ComposerSendLater_Action);
    // The e-mail mode selects send now from code: an e-mail keeps no scheduled moment.
    connect(mWidgets.ComposerSendNow, &QRadioButton::toggled, this, [this](bool checked) {
        // Unlike clicked, toggled also fires when code checks the button. While the form is being
        // filled, the scheduled moment has to survive that, hence the test of mPopulating.
        if (checked && !mPopulating)
            mForm.scheduled = QDateTime();
    });
    ConnectEntry(mWidgets.ScheduledTimeField, &QTimeEdit::timeChanged,
                 &FXComposerWindow::ScheduledTimeField_ValueChanged);
    ConnectEntry(mWidgets.ScheduledDateField, &QCalendarWidget::selectionChanged,
                 &FXComposerWindow::ScheduledDateField_SelectedChanged);
    // What the user changes here, the server's late answers leave as it is.
    TrackEdits(mWidgets.SubjectField, &QLineEdit::textChanged);
    TrackEdits(mWidgets.CommentsField, &QPlainTextEdit::textChanged);
    TrackEdits(mWidgets.PhoneCardField, &FXEditField::TextChange);
    for (QLineEdit* field : mWidgets.BillingFields)
        TrackEdits(field, &QLineEdit::textChanged);
    for (FXPopupMenu* popup : {mWidgets.AccountPopup, mWidgets.SenderPopup, mWidgets.SendModePopup,
                               mWidgets.CoverPage, mWidgets.Priority, mWidgets.FaxLinePopup})
        TrackEdits(popup, &FXPopupMenu::Change);
    for (QCheckBox* box : {mWidgets.ComposerFineResolution, mWidgets.ComposerPrivate})
        TrackEdits(box, &QCheckBox::clicked);
    // The schedule is one choice, kept whole.
    for (QRadioButton* button : {mWidgets.ComposerSendNow, mWidgets.ComposerSendLater})
        connect(button, &QRadioButton::clicked, this, [this] { MarkEdited(mWidgets.ComposerSendLater); });
    // The time, the date and both buttons are marked under the one key ComposerSendLater. Changing
    // only the time therefore protects the date and the choice of button as well.
    connect(mWidgets.ScheduledTimeField, &QTimeEdit::timeChanged, this,
            [this] { MarkEdited(mWidgets.ComposerSendLater); });
    connect(mWidgets.ScheduledDateField, &QCalendarWidget::selectionChanged, this,
            [this] { MarkEdited(mWidgets.ComposerSendLater); });
    mLists->Connect();
}

void FXComposerWindow::SubjectField_TextChange() {
    if (mPopulating)
        return;
    const QString subject = mWidgets.SubjectField->text();
    setWindowTitle((subject.isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject")) : subject) +
                   QStringLiteral("[*]"));
    SetDocumentModified(true);
}

// Like the other short handlers below, this one only flags the document: the chosen value stays in
// the control and is not copied to mForm here.
void FXComposerWindow::Priority_Change() {
    if (!mPopulating)
        SetDocumentModified(true);
}

void FXComposerWindow::ComposerFineResolution_Action() {
    if (!mPopulating)
        SetDocumentModified(true);
}

void FXComposerWindow::ComposerPrivate_Action() {
    if (!mPopulating)
        SetDocumentModified(true);
}

void FXComposerWindow::BillingField_TextChange() {
    if (!mPopulating)
        SetDocumentModified(true);
}

void FXComposerWindow::SenderPopup_Change() {
    if (!mPopulating)
        SetDocumentModified(true);
}

void FXComposerWindow::FaxLinePopup_Change() {
    if (!mPopulating)
        SetDocumentModified(true);
}

void FXComposerWindow::PhoneCardField_TextChange() {
    if (!mPopulating)
        SetDocumentModified(true);
}

// Rebuilds everything that depends on the account. mForm.account has to be set first, because the
// populate calls below read the user and server from it and not from the popup.
void FXComposerWindow::AccountPopup_Change() {
    if (mPopulating)
        return;
    const QList<std::shared_ptr<FXAccount>> accounts = mSession.Accounts().Accounts();
    const int row = mWidgets.AccountPopup->currentIndex();
    // The popup's row is used directly as an index, so its rows must be in the order of
    // Accounts(). No selection gives -1 and, like a row past the end, leaves the form without an
    // account.
    mForm.account = row >= 0 && row < accounts.size() ? accounts.at(row) : nullptr;
    const std::shared_ptr<FXUser> user = mForm.account ? mForm.account->User() : nullptr;

    // No sender is asked for by name, so the new account's first sender gets selected.
    PopulateSenders({});
    mWidgets.CoverPage->DeleteAllRows();
    PopulateCoverPages();
    SelectRow(mWidgets.CoverPage, mForm.account ? mForm.account->DefaultCoverPage() : -1);
    // Another server's lines mean nothing to this one; the phone card text stays.
    PopulateFaxLines(0);

    // Send mode 2 rules out a private fax whatever the user's privilege. The box is also cleared,
    // since a disabled box that kept its tick would still read as private.
    const bool mayBePrivate = mForm.sendMode != 2 && user && user->AllowPrivate();
    mWidgets.ComposerPrivate->setEnabled(mayBePrivate);
    if (!mayBePrivate)
        mWidgets.ComposerPrivate->setChecked(false);
    PopulatePriority();
    SetupBillingFields();
    // The new user's privileges open and close the line and phone card controls.
    EnableFaxEmailControls();
    EnableScheduleFields();
    // Its server contacts, and no other account's.
    mLists->PopulateContacts();
    EnableControls();
    // The account's choice set these: the server's late answers keep them.
    for (const QObject* control : std::initializer_list<const QObject*>{
             mWidgets.SenderPopup, mWidgets.CoverPage, mWidgets.FaxLinePopup})
        MarkEdited(control);
    SetDocumentModified(true);
}

// Lists the names the user may send under and selects the given one, ignoring case. Take a user
// Ann who may use aliases, has the alias Desk and the group Sales, on a server that also knows
// Bob. The rows are Ann 0, Desk 1, Sales 2, a separator 3 and Bob 4, so the sender "bob" selects
// row 4. Without an account or user the popup stays empty.
void FXComposerWindow::PopulateSenders(const QString& sender) {
    mWidgets.SenderPopup->DeleteAllRows();
    const std::shared_ptr<FXUser> user = mForm.account ? mForm.account->User() : nullptr;
    if (!user)
        return;
    int senderRow = -1;
    const auto add = [&](const QString& name) {
        // The count before the row is added is the index that row will get. Only the first match
        // is kept, so a name listed twice selects its earlier row.
        if (senderRow == -1 && name.compare(sender, Qt::CaseInsensitive) == 0)
            senderRow = mWidgets.SenderPopup->count();
        mWidgets.SenderPopup->AddRow(name);
    };
    // A user bound to a group gets neither their own name nor an alias nor the server's other
    // users, only the groups.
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
            // The separator is a row to Qt and counts in later indexes, but adding it is no choice
            // of a sender, so the popup stays silent meanwhile.
            const QSignalBlocker silent(mWidgets.SenderPopup);
            mWidgets.SenderPopup->insertSeparator(mWidgets.SenderPopup->count());
        }
        // The user's own name already stands at the top, so it is left out here.
        for (const QString& name : server->Users())
            if (name != user->Name())
                add(name);
    }
    // Adding rows to an empty popup can already select its first one. Going back to -1 makes the
    // selection below a change even when it lands on that row.
    mWidgets.SenderPopup->setCurrentIndex(-1);
    // An unmatched sender falls back to row 0, but only if there are rows; an empty popup passes
    // on -1.
    SelectRow(mWidgets.SenderPopup, senderRow == -1 && mWidgets.SenderPopup->count() > 0 ? 0 : senderRow);
}

// Fills the popup with the next available line and the server's lines that may send. lineUse
// counts the server's lines from 1, and 0 stands for the next available. With three lines of which
// the second is off, the tags are 0, 1 and 3, so lineUse 3 selects row 2. A lineUse of 2 finds no
// row and falls back to row 0.
void FXComposerWindow::PopulateFaxLines(int lineUse) {
    const std::shared_ptr<FXServer> server = mForm.account ? mForm.account->Server() : nullptr;
    QStringList lines{AppServices::LocalizedString(QStringLiteral("ComposerFaxLineNextAvailable"))};
    QList<int> tags{0};
    int lineRow = 0;
    if (server)
        for (int position = 1; position <= server->FaxLines().size(); ++position) {
            const std::shared_ptr<FXFaxLine> line = server->FaxLines().at(position - 1);
            if (!line->OutgoingEnabled())
                continue;
            if (lineUse == position)
                lineRow = int(lines.size());
            lines << line->FormatedName(position);
            // Skipped lines make row and position drift apart, so the tag carries the position on
            // the server.
            tags << position;
        }
    {
        // A fresh list of lines starts at the next available one.
        const QSignalBlocker silent(mWidgets.FaxLinePopup);
        mWidgets.FaxLinePopup->setCurrentIndex(-1);
    }
    FillPopup(mWidgets.FaxLinePopup, lines, tags);
    SelectRow(mWidgets.FaxLinePopup, lineRow);
}

void FXComposerWindow::ComposerSendNow_Action() {
    if (mPopulating)
        return;
    // The two buttons are one choice; a click never leaves both off.
    mWidgets.ComposerSendNow->setChecked(true);
    mWidgets.ComposerSendLater->setChecked(false);
    EnableScheduleFields();
    // The invalid moment also makes the time and date handlers ignore changes until send later is
    // chosen again.
    mForm.scheduled = QDateTime();
    SetDocumentModified(true);
}

void FXComposerWindow::ComposerSendLater_Action() {
    if (mPopulating)
        return;
    mWidgets.ComposerSendLater->setChecked(true);
    mWidgets.ComposerSendNow->setChecked(false);
    EnableScheduleFields();
    // The time field shows minutes: a moment with seconds would go out other than it shows.
    const QDateTime now = mSession.Now();
    // At 14:37:52 the scheduled moment becomes 14:37:00.
    mForm.scheduled = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    // The controls show the moment they now schedule, so what shows is what is sent.
    const QSignalBlocker silentTime(mWidgets.ScheduledTimeField);
    // Both blockers last to the end of the function, so setting the fields does not run their
    // handlers while the form already holds the right moment. The click itself marks the schedule
    // as edited.
    const QSignalBlocker silentDate(mWidgets.ScheduledDateField);
    mWidgets.ScheduledTimeField->setTime(mForm.scheduled.time());
    mWidgets.ScheduledDateField->setSelectedDate(mForm.scheduled.date());
    SetDocumentModified(true);
}

void FXComposerWindow::ScheduledTimeField_ValueChanged() {
    // Without a valid moment the fax is not scheduled, and a change of the field must not turn it
    // into one that is.
    if (mPopulating || !mForm.scheduled.isValid())
        return;
    const QTime time = mWidgets.ScheduledTimeField->time();
    // Only the time is replaced and the chosen day stays. Seconds are dropped here as in
    // ComposerSendLater_Action.
    mForm.scheduled.setTime(QTime(time.hour(), time.minute()));
    SetDocumentModified(true);
}

void FXComposerWindow::ScheduledDateField_SelectedChanged() {
    if (mPopulating || !mForm.scheduled.isValid())
        return;
    // The time of day is kept: a fax set for 14:37 and moved to the next day still goes at 14:37.
    mForm.scheduled.setDate(mWidgets.ScheduledDateField->selectedDate());
    SetDocumentModified(true);
}
