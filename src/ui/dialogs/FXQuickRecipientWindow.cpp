/*
 * Collects four texts and turns them into a new contact. Changes in the fax and e-mail fields run
 * through SetAddButtonState, which enables Add once either holds text. QuickRecipientAdd_Action
 * then builds the contact, keeps it for Recipient() and closes the sheet as accepted.
 */
#include "FXQuickRecipientWindow.h"

#include "model/addressbook/FXContact.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FXQuickRecipientWindow::FXQuickRecipientWindow(QWidget* parent) : FXSheet(parent) {
    SetName(QStringLiteral("FXQuickRecipientWindow"));
    setWindowTitle(QStringLiteral("Quick Recipient"));
    CreateControls();
    SetContentSize(327, 190);
    // Only the width may change.
    setMinimumSize(327, 190);
    setMaximumSize(32000, 190);
}

// A label's top is 1 more than that of its field, which is 22 high against the label's 20, so the
// two share a middle line: 15 + 10 = 14 + 11 = 25.
QLabel* FXQuickRecipientWindow::AddLabel(const QString& name, const QString& caption, int top) {
    auto* label = new QLabel(caption);
    AddControl(label, name, QRect(20, top, 100, 20), FXLock::Left | FXLock::Top);
    return label;
}

QLineEdit* FXQuickRecipientWindow::AddField(const QString& name, int top) {
    auto* field = new QLineEdit;
    // Locked at both sides, the field widens with the sheet; at the starting width it ends at 132
    // + 175 = 307, 20 short of 327.
    AddControl(field, name, QRect(132, top, 175, 22), FXLock::Left | FXLock::Right);
    return field;
}

void FXQuickRecipientWindow::CreateControls() {
    mQuickRecipientNameLabel =
        AddLabel(QStringLiteral("QuickRecipientNameLabel"), QStringLiteral("Recipient:"), 15);
    mFullNameField = AddField(QStringLiteral("FullNameField"), 14);
    mQuickRecipientFaxLabel = AddLabel(QStringLiteral("QuickRecipientFaxLabel"), QStringLiteral("Fax:"), 49);
    mFaxField = AddField(QStringLiteral("FaxField"), 48);
    mQuickRecipientEmailLabel =
        AddLabel(QStringLiteral("QuickRecipientEmailLabel"), QStringLiteral("Email:"), 83);
    mEmailField = AddField(QStringLiteral("EmailField"), 82);
    mQuickRecipientCompanyLabel =
        AddLabel(QStringLiteral("QuickRecipientCompanyLabel"), QStringLiteral("Company:"), 117);
    mCompanyField = AddField(QStringLiteral("CompanyField"), 116);
    mQuickRecipientAdd = MakeButton(QStringLiteral("Add"), true);
    AddControl(mQuickRecipientAdd, QStringLiteral("QuickRecipientAdd"), QRect(238, 150, 69, 20),
               FXLock::Right);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(157, 150, 69, 20), FXLock::Right);
    SetCancelButton(mCancelButton);

    for (QPushButton* button : {mQuickRecipientAdd, mCancelButton})
        button->setFocusPolicy(Qt::TabFocus);
    // The chain runs down the fields and then to Add and Cancel.
    setTabOrder(mFullNameField, mFaxField);
    setTabOrder(mFaxField, mEmailField);
    setTabOrder(mEmailField, mCompanyField);
    setTabOrder(mCompanyField, mQuickRecipientAdd);
    setTabOrder(mQuickRecipientAdd, mCancelButton);

    // The name and company fields are not connected, as they have no say in whether Add is
    // enabled.
    ConnectEntry(mFaxField, &QLineEdit::textChanged, &FXQuickRecipientWindow::FaxField_TextChange);
    ConnectEntry(mEmailField, &QLineEdit::textChanged, &FXQuickRecipientWindow::EmailField_TextChange);
    ConnectEntry(mQuickRecipientAdd, &QPushButton::clicked,
                 &FXQuickRecipientWindow::QuickRecipientAdd_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXQuickRecipientWindow::CancelButton_Action);
}

void FXQuickRecipientWindow::Open() {
    // Add waits for the first text in the fax or the e-mail field.
    mQuickRecipientAdd->setEnabled(false);
    mFullNameField->setFocus();
}

void FXQuickRecipientWindow::SetAddButtonState() {
    // Clearing one field leaves Add enabled while the other still holds text.
    mQuickRecipientAdd->setEnabled(!mFaxField->text().isEmpty() || !mEmailField->text().isEmpty());
}

void FXQuickRecipientWindow::FaxField_TextChange() {
    SetAddButtonState();
}

void FXQuickRecipientWindow::EmailField_TextChange() {
    SetAddButtonState();
}

void FXQuickRecipientWindow::QuickRecipientAdd_Action() {
    auto contact = std::make_shared<FXContact>();
    // All four values are set, the empty ones too, so a recipient without an e-mail address is
    // given an empty text for it.
    contact->SetValue(QStringLiteral("FullName"), mFullNameField->text());
    contact->SetValue(QStringLiteral("FaxNumber"), mFaxField->text());
    contact->SetValue(QStringLiteral("Email"), mEmailField->text());
    contact->SetValue(QStringLiteral("Company"), mCompanyField->text());
    // Assigned once the contact is complete; until then, and after Cancel, Recipient() is null.
    mRecipient = contact;
    CloseAccepted();
}

void FXQuickRecipientWindow::CancelButton_Action() {
    Close();
}
