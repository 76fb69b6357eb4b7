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
    ConnectEntry(mSubjectField, &QLineEdit::textChanged, &FXComposerWindow::SubjectField_TextChange);
    ConnectEntry(mPriority, &FXPopupMenu::Change, &FXComposerWindow::Priority_Change);
    ConnectEntry(mFineResolution, &QCheckBox::clicked, &FXComposerWindow::ComposerFineResolution_Action);
    ConnectEntry(mAccountPopup, &FXPopupMenu::Change, &FXComposerWindow::AccountPopup_Change);
    ConnectEntry(mPrivate, &QCheckBox::clicked, &FXComposerWindow::ComposerPrivate_Action);
    for (QLineEdit* field : mBillingFields)
        ConnectEntry(field, &QLineEdit::textChanged, &FXComposerWindow::BillingField_TextChange);
    ConnectEntry(mSenderPopup, &FXPopupMenu::Change, &FXComposerWindow::SenderPopup_Change);
    ConnectEntry(mFaxLinePopup, &FXPopupMenu::Change, &FXComposerWindow::FaxLinePopup_Change);
    ConnectEntry(mPhoneCardField, &FXEditField::TextChange, &FXComposerWindow::PhoneCardField_TextChange);
    ConnectEntry(mSendNow, &QRadioButton::clicked, &FXComposerWindow::ComposerSendNow_Action);
    ConnectEntry(mSendLater, &QRadioButton::clicked, &FXComposerWindow::ComposerSendLater_Action);
    // The e-mail mode selects send now from code: an e-mail keeps no scheduled moment.
    connect(mSendNow, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !mPopulating)
            mScheduledDateTime = QDateTime();
    });
    ConnectEntry(mScheduledTimeField, &QTimeEdit::timeChanged,
                 &FXComposerWindow::ScheduledTimeField_ValueChanged);
    ConnectEntry(mScheduledDateField, &QCalendarWidget::selectionChanged,
                 &FXComposerWindow::ScheduledDateField_SelectedChanged);
    // What the user changes here, the server's late answers leave as it is.
    TrackEdits(mSubjectField, &QLineEdit::textChanged);
    TrackEdits(mCommentsField, &QPlainTextEdit::textChanged);
    TrackEdits(mPhoneCardField, &FXEditField::TextChange);
    for (QLineEdit* field : mBillingFields)
        TrackEdits(field, &QLineEdit::textChanged);
    for (FXPopupMenu* popup :
         {mAccountPopup, mSenderPopup, mSendModePopup, mCoverPage, mPriority, mFaxLinePopup})
        TrackEdits(popup, &FXPopupMenu::Change);
    for (QCheckBox* box : {mFineResolution, mPrivate})
        TrackEdits(box, &QCheckBox::clicked);
    // The schedule is one choice, kept whole.
    for (QRadioButton* button : {mSendNow, mSendLater})
        connect(button, &QRadioButton::clicked, this, [this] { MarkEdited(mSendLater); });
    connect(mScheduledTimeField, &QTimeEdit::timeChanged, this, [this] { MarkEdited(mSendLater); });
    connect(mScheduledDateField, &QCalendarWidget::selectionChanged, this,
            [this] { MarkEdited(mSendLater); });
    ConnectListHandlers();
    ConnectFilterHandlers();
}

void FXComposerWindow::SubjectField_TextChange() {
    if (mPopulating)
        return;
    const QString subject = mSubjectField->text();
    setWindowTitle((subject.isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject")) : subject) +
                   QStringLiteral("[*]"));
    SetDocumentModified(true);
}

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

void FXComposerWindow::AccountPopup_Change() {
    if (mPopulating)
        return;
    const QList<std::shared_ptr<FXAccount>> accounts = FXSessionContext::Current().Accounts().Accounts();
    const int row = mAccountPopup->currentIndex();
    mAccount = row >= 0 && row < accounts.size() ? accounts.at(row) : nullptr;
    const std::shared_ptr<FXUser> user = mAccount ? mAccount->User() : nullptr;

    PopulateSenders({});
    mCoverPage->DeleteAllRows();
    PopulateCoverPages();
    SelectRow(mCoverPage, mAccount ? mAccount->DefaultCoverPage() : -1);
    // Another server's lines mean nothing to this one; the phone card text stays.
    PopulateFaxLines(0);

    const bool mayBePrivate = mSendMode != 2 && user && user->AllowPrivate();
    mPrivate->setEnabled(mayBePrivate);
    if (!mayBePrivate)
        mPrivate->setChecked(false);
    PopulatePriority();
    SetupBillingFields();
    // The new user's privileges open and close the line and phone card controls.
    EnableFaxEmailControls();
    EnableScheduleFields();
    // Its server contacts, and no other account's.
    if (const std::shared_ptr<FXContactsController> contacts = ContactsController())
        contacts->Populate();
    EnableControls();
    // The account's choice set these: the server's late answers keep them.
    for (const QObject* control :
         std::initializer_list<const QObject*>{mSenderPopup, mCoverPage, mFaxLinePopup})
        MarkEdited(control);
    SetDocumentModified(true);
}

void FXComposerWindow::PopulateSenders(const QString& sender) {
    mSenderPopup->DeleteAllRows();
    const std::shared_ptr<FXUser> user = mAccount ? mAccount->User() : nullptr;
    if (!user)
        return;
    int senderRow = -1;
    const auto add = [&](const QString& name) {
        if (senderRow == -1 && name.compare(sender, Qt::CaseInsensitive) == 0)
            senderRow = mSenderPopup->count();
        mSenderPopup->AddRow(name);
    };
    const bool alias = !user->EnforceGroup() && user->AllowAlias();
    if (!user->EnforceGroup()) {
        add(user->Name());
        if (alias && !user->Alias().isEmpty())
            add(user->Alias());
    }
    for (const auto& group : user->Groups())
        add(group->Name());
    const std::shared_ptr<FXServer> server = mAccount->Server();
    if (alias && !server->Users().isEmpty()) {
        {
            const QSignalBlocker silent(mSenderPopup);
            mSenderPopup->insertSeparator(mSenderPopup->count());
        }
        for (const QString& name : server->Users())
            if (name != user->Name())
                add(name);
    }
    mSenderPopup->setCurrentIndex(-1);
    SelectRow(mSenderPopup, senderRow == -1 && mSenderPopup->count() > 0 ? 0 : senderRow);
}

void FXComposerWindow::PopulateFaxLines(int lineUse) {
    const std::shared_ptr<FXServer> server = mAccount ? mAccount->Server() : nullptr;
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
            tags << position;
        }
    {
        // A fresh list of lines starts at the next available one.
        const QSignalBlocker silent(mFaxLinePopup);
        mFaxLinePopup->setCurrentIndex(-1);
    }
    FillPopup(mFaxLinePopup, lines, tags);
    SelectRow(mFaxLinePopup, lineRow);
}

void FXComposerWindow::ComposerSendNow_Action() {
    if (mPopulating)
        return;
    // The two buttons are one choice; a click never leaves both off.
    mSendNow->setChecked(true);
    mSendLater->setChecked(false);
    EnableScheduleFields();
    mScheduledDateTime = QDateTime();
    SetDocumentModified(true);
}

void FXComposerWindow::ComposerSendLater_Action() {
    if (mPopulating)
        return;
    mSendLater->setChecked(true);
    mSendNow->setChecked(false);
    EnableScheduleFields();
    // The time field shows minutes: a moment with seconds would go out other than it shows.
    const QDateTime now = FXSessionContext::Current().Now();
    mScheduledDateTime = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    // The controls show the moment they now schedule, so what shows is what is sent.
    const QSignalBlocker silentTime(mScheduledTimeField);
    const QSignalBlocker silentDate(mScheduledDateField);
    mScheduledTimeField->setTime(mScheduledDateTime.time());
    mScheduledDateField->setSelectedDate(mScheduledDateTime.date());
    SetDocumentModified(true);
}

void FXComposerWindow::ScheduledTimeField_ValueChanged() {
    if (mPopulating || !mScheduledDateTime.isValid())
        return;
    const QTime time = mScheduledTimeField->time();
    mScheduledDateTime.setTime(QTime(time.hour(), time.minute()));
    SetDocumentModified(true);
}

void FXComposerWindow::ScheduledDateField_SelectedChanged() {
    if (mPopulating || !mScheduledDateTime.isValid())
        return;
    mScheduledDateTime.setDate(mScheduledDateField->selectedDate());
    SetDocumentModified(true);
}
