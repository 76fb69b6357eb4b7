#include "FXRejectWindow.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "ui/chrome/FXEditField.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Past the end of any reason: the selection covers the whole text.
constexpr int kWholeText = 9999;

} // namespace

FXRejectWindow::FXRejectWindow(std::shared_ptr<FXAccount> account, QWidget* parent)
    : FXSheet(parent), mAccount(std::move(account)) {
    SetName(QStringLiteral("FXRejectWindow"));
    setWindowTitle(QStringLiteral("Reject"));
    CreateControls();
    SetContentSize(325, 200);
    setMinimumSize(325, 200);
    setMaximumSize(32000, 32000);
}

void FXRejectWindow::CreateControls() {
    mRejectReasonLabel = new QLabel(QStringLiteral("Reason:"));
    AddControl(mRejectReasonLabel, QStringLiteral("RejectReasonLabel"), QRect(20, 14, 285, 20),
               FXLock::Left | FXLock::Right);
    mReasonField = new FXEditField;
    // The field is several lines high: its line starts at the top, where a text box's would.
    mReasonField->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(mReasonField, QStringLiteral("ReasonField"), QRect(20, 46, 285, 102),
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mRejectReject = MakeButton(QStringLiteral("Reject"), true);
    AddControl(mRejectReject, QStringLiteral("RejectReject"), QRect(236, 160, 69, 20),
               FXLock::Right | FXLock::Bottom);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(155, 160, 69, 20),
               FXLock::Right | FXLock::Bottom);
    SetCancelButton(mCancelButton);

    for (QPushButton* button : {mRejectReject, mCancelButton})
        button->setFocusPolicy(Qt::TabFocus);
    setTabOrder(mReasonField, mRejectReject);
    setTabOrder(mRejectReject, mCancelButton);

    ConnectEntry(mReasonField, &FXEditField::TextChange, &FXRejectWindow::ReasonField_TextChange);
    ConnectEntry(mRejectReject, &QPushButton::clicked, &FXRejectWindow::RejectReject_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXRejectWindow::CancelButton_Action);
}

void FXRejectWindow::Open() {
    mReasonField->SetText(
        AppServices::LocalizedString(QStringLiteral("RejectDefaultReason"), {mAccount->User()->Name()}));
    // An empty proposal is no change of the field; the button follows it all the same.
    ReasonField_TextChange();
    // The first keystroke replaces the proposal.
    mReasonField->setFocus();
    mReasonField->setSelection(0, kWholeText);
}

void FXRejectWindow::ReasonField_TextChange() {
    mRejectReject->setEnabled(!mReasonField->Text().isEmpty());
}

void FXRejectWindow::RejectReject_Action() {
    mReason = mReasonField->Text();
    CloseAccepted();
}

void FXRejectWindow::CancelButton_Action() {
    Close();
}
